#include "model/forecastcone.h"

#include "model/coneradii.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusMiles = 3958.8;
constexpr double kPi = std::numbers::pi;
constexpr double kArcStep = 5.0 * kPi / 180.0;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Circle {
    Point c;
    double r = 0.0;
};

struct Tangent {
    Point from; // on the first circle
    Point to;   // on the second
};

Point Add(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point Sub(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point Mul(Point a, double s) {
    return {a.x * s, a.y * s};
}
double Length(Point a) {
    return std::hypot(a.x, a.y);
}
double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

// The Mercator plane of the unit sphere, x and y in radians.
Point ToPlane(const GeoPoint& g, double longitude) {
    const double phi = std::clamp(g.latitude, -85.0, 85.0) * kPi / 180.0;
    return {longitude * kPi / 180.0, std::log(std::tan(kPi / 4.0 + phi / 2.0))};
}

GeoPoint FromPlane(Point p) {
    GeoPoint g;
    g.latitude = std::atan(std::sinh(p.y)) * 180.0 / kPi;
    g.longitude = p.x * 180.0 / kPi;
    while (g.longitude > 180.0)
        g.longitude -= 360.0;
    while (g.longitude < -180.0)
        g.longitude += 360.0;
    return g;
}

double Angle(Point center, Point p) {
    return std::atan2(p.y - center.y, p.x - center.x);
}

// Angle from a to b turning clockwise, 0 to 2 pi.
double ClockwiseSweep(double a, double b) {
    double sweep = std::fmod(a - b, 2.0 * kPi);
    if (sweep < 0.0)
        sweep += 2.0 * kPi;
    return sweep;
}

void PushPoint(std::vector<Point>* ring, Point p) {
    if (!ring->empty() && Length(Sub(ring->back(), p)) < 1e-12)
        return;
    ring->push_back(p);
}

// Arc of a circle from angle a by sweep (positive clockwise, negative counter-clockwise).
void PushArc(std::vector<Point>* ring, const Circle& circle, double a, double sweep) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kArcStep)));
    for (int k = 0; k <= steps; ++k) {
        const double angle = a - sweep * k / steps;
        PushPoint(ring, Add(circle.c, {circle.r * std::cos(angle), circle.r * std::sin(angle)}));
    }
}

// The outer tangent on one side of two circles, neither inside the other.
Tangent OuterTangent(const Circle& a, const Circle& b, bool left) {
    const Point d = Sub(b.c, a.c);
    const double distance = Length(d);
    const Point u = Mul(d, 1.0 / distance);
    const Point v = {-u.y, u.x};
    const double cosine = (a.r - b.r) / distance;
    const double sine = std::sqrt(std::max(0.0, 1.0 - cosine * cosine)) * (left ? 1.0 : -1.0);
    const Point n = Add(Mul(u, cosine), Mul(v, sine));
    return {Add(a.c, Mul(n, a.r)), Add(b.c, Mul(n, b.r))};
}

bool Intersect(const Tangent& p, const Tangent& q, Point* at) {
    const Point r = Sub(p.to, p.from);
    const Point s = Sub(q.to, q.from);
    const double denominator = Cross(r, s);
    if (std::fabs(denominator) < 1e-15)
        return false;
    const double t = Cross(Sub(q.from, p.from), s) / denominator;
    const double u = Cross(Sub(q.from, p.from), r) / denominator;
    if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0)
        return false;
    *at = Add(p.from, Mul(r, t));
    return true;
}

// One side of the cone, first circle to last. On the left the outside turns
// clockwise, on the right counter-clockwise.
std::vector<Point> Side(const std::vector<Circle>& circles, bool left) {
    std::vector<Tangent> tangents;
    for (std::size_t i = 0; i + 1 < circles.size(); ++i)
        tangents.push_back(OuterTangent(circles[i], circles[i + 1], left));
    std::vector<Point> side;
    PushPoint(&side, tangents.front().from);
    for (std::size_t i = 1; i < circles.size() - 1; ++i) {
        const Tangent& in = tangents[i - 1];
        const Tangent& out = tangents[i];
        const double a = Angle(circles[i].c, in.to);
        const double b = Angle(circles[i].c, out.from);
        const double sweep = left ? ClockwiseSweep(a, b) : ClockwiseSweep(b, a);
        Point crossing;
        if (sweep <= kPi) {
            PushArc(&side, circles[i], a, left ? sweep : -sweep);
        } else if (Intersect(in, out, &crossing)) {
            PushPoint(&side, crossing); // the sides cross inside the turn
        } else {
            PushPoint(&side, in.to);
            PushPoint(&side, out.from);
        }
    }
    PushPoint(&side, tangents.back().to);
    return side;
}

// Drops circles that lie inside a neighbour: they add nothing to the cone
// and have no outer tangents with it.
std::vector<Circle> WithoutSwallowed(std::vector<Circle> circles) {
    bool dropped = true;
    while (dropped && circles.size() > 1) {
        dropped = false;
        for (std::size_t i = 0; i < circles.size(); ++i) {
            for (std::size_t j : {i + 1, i - 1}) {
                if (j >= circles.size())
                    continue;
                if (Length(Sub(circles[j].c, circles[i].c)) + circles[i].r <=
                    circles[j].r + 1e-12) {
                    circles.erase(circles.begin() + static_cast<std::ptrdiff_t>(i));
                    dropped = true;
                    break;
                }
            }
            if (dropped)
                break;
        }
    }
    return circles;
}

} // namespace

std::vector<GeoPoint> ConeOutline(const std::vector<ConeCircle>& input) {
    std::vector<GeoPoint> outline;
    if (input.empty())
        return outline;
    std::vector<Circle> circles;
    double longitude = input.front().center.longitude;
    for (const ConeCircle& c : input) {
        // Each centre the short way from the one before, across the date line too.
        double l = c.center.longitude;
        while (l - longitude > 180.0)
            l -= 360.0;
        while (l - longitude < -180.0)
            l += 360.0;
        longitude = l;
        const double phi = std::clamp(c.center.latitude, -85.0, 85.0) * kPi / 180.0;
        // A circle of the sphere is a circle of the Mercator plane, larger by 1 / cos(latitude).
        circles.push_back({ToPlane(c.center, l),
                           std::max(0.0, c.radiusMiles) / kEarthRadiusMiles / std::cos(phi)});
    }
    circles = WithoutSwallowed(std::move(circles));
    std::vector<Point> ring;
    if (circles.size() == 1) {
        PushArc(&ring, circles[0], 0.0, 2.0 * kPi);
    } else {
        const std::vector<Point> left = Side(circles, true);
        const std::vector<Point> right = Side(circles, false);
        for (Point p : left)
            PushPoint(&ring, p);
        const Circle& last = circles.back();
        const double a = Angle(last.c, left.back());
        PushArc(&ring, last, a, ClockwiseSweep(a, Angle(last.c, right.back())));
        for (auto p = right.rbegin(); p != right.rend(); ++p)
            PushPoint(&ring, *p);
        const Circle& first = circles.front();
        const double b = Angle(first.c, right.front());
        PushArc(&ring, first, b, ClockwiseSweep(b, Angle(first.c, left.front())));
    }
    if (!ring.empty() && Length(Sub(ring.front(), ring.back())) > 1e-12)
        ring.push_back(ring.front());
    for (Point p : ring)
        outline.push_back(FromPlane(p));
    return outline;
}

bool ForecastConeCircles(const ForecastAdvisory& advisory, int maxHour,
                         std::vector<ConeCircle>* circles, std::string* error) {
    circles->clear();
    const std::string basin = advisory.id.substr(0, 2);
    double radius = 0.0;
    if (!ConeRadiusNm(basin, advisory.issueYear, 12, &radius)) {
        *error = "no forecast cone for the basin " + basin + " (the NHC's are AL, EP and CP)";
        return false;
    }
    circles->push_back({{advisory.latitude, advisory.longitude}, 0.0});
    for (const ForecastPoint& point : advisory.points) {
        if (point.hour > maxHour)
            break;
        ConeRadiusNm(basin, advisory.issueYear, point.hour, &radius);
        circles->push_back({{point.latitude, point.longitude}, radius * kMilesPerNauticalMile});
    }
    return true;
}

bool ForecastCone(const ForecastAdvisory& advisory, int maxHour, std::vector<GeoPoint>* outline,
                  std::string* error) {
    std::vector<ConeCircle> circles;
    if (!ForecastConeCircles(advisory, maxHour, &circles, error))
        return false;
    *outline = ConeOutline(circles);
    return true;
}
