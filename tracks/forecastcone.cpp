#include "tracks/forecastcone.h"

#include "tracks/coneradii.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Circle {
    Point c;
    double r = 0.0;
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
    return {longitude * kPi / 180.0, MercatorY(g.latitude)};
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

// Signed distance of p to the convex hull of two circles (negative inside):
// the hull is the union of the circles swept between them, bounded by the
// two outer tangents and an arc of each circle.
double HullDistance(const Circle& a, const Circle& b, Point p) {
    const Point d = Sub(b.c, a.c);
    const double distance = Length(d);
    if (distance <= std::fabs(b.r - a.r)) {
        const Circle& big = a.r >= b.r ? a : b;
        return Length(Sub(p, big.c)) - big.r;
    }
    // In the frame of the pair: a at the origin, b on the x axis, p above it.
    const Point u = Mul(d, 1.0 / distance);
    const Point rel = Sub(p, a.c);
    const Point q = {rel.x * u.x + rel.y * u.y, std::fabs(Cross(u, rel))};
    const double cosine = (a.r - b.r) / distance;
    const Point n = {cosine, std::sqrt(std::max(0.0, 1.0 - cosine * cosine))};
    const Point from = Mul(n, a.r);
    const Point to = Add(Point{distance, 0.0}, Mul(n, b.r));
    const Point along = Sub(to, from);
    if ((q.x - from.x) * along.x + (q.y - from.y) * along.y < 0.0)
        return Length(q) - a.r;
    if ((q.x - to.x) * along.x + (q.y - to.y) * along.y > 0.0)
        return Length(Sub(q, Point{distance, 0.0})) - b.r;
    return q.x * n.x + q.y * n.y - a.r;
}

double SweptDistance(const std::vector<Circle>& circles, Point p) {
    double best = Length(Sub(p, circles[0].c)) - circles[0].r;
    for (std::size_t i = 0; i + 1 < circles.size(); ++i)
        best = std::min(best, HullDistance(circles[i], circles[i + 1], p));
    return best;
}

// The point where the segment from inside to outside crosses the edge.
Point EdgeBetween(const std::vector<Circle>& circles, Point inside, Point outside) {
    for (int i = 0; i < 30; ++i) {
        const Point mid = Mul(Add(inside, outside), 0.5);
        if (SweptDistance(circles, mid) < 0.0)
            inside = mid;
        else
            outside = mid;
    }
    return Mul(Add(inside, outside), 0.5);
}

// The outline of the swept area: its cells on a grid over the circles are
// traced around (Moore neighbours), and each step of the trace is moved onto
// the exact edge between a cell inside and its neighbour outside. Unlike
// joining tangents circle by circle, this stays right where a growing circle
// swallows most of the one before it.
std::vector<Point> TraceOutline(const std::vector<Circle>& circles) {
    constexpr int kCells = 400;
    double west = circles[0].c.x, east = west, south = circles[0].c.y, north = south;
    for (const Circle& c : circles) {
        west = std::min(west, c.c.x - c.r);
        east = std::max(east, c.c.x + c.r);
        south = std::min(south, c.c.y - c.r);
        north = std::max(north, c.c.y + c.r);
    }
    const double cell = std::max(east - west, north - south) / kCells;
    if (!(cell > 0.0))
        return {};
    const int nx = static_cast<int>(std::ceil((east - west) / cell)) + 3;
    const int ny = static_cast<int>(std::ceil((north - south) / cell)) + 3;
    const auto at = [&](int i, int j) {
        return Point{west + (i - 1) * cell, south + (j - 1) * cell};
    };
    std::vector<char> inside(static_cast<std::size_t>(nx) * ny, 0);
    const auto in = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < nx && j < ny &&
               inside[static_cast<std::size_t>(j) * nx + i] != 0;
    };
    int startI = -1;
    int startJ = -1;
    for (int j = 1; j + 1 < ny; ++j) {
        for (int i = 1; i + 1 < nx; ++i) {
            if (SweptDistance(circles, at(i, j)) < 0.0) {
                inside[static_cast<std::size_t>(j) * nx + i] = 1;
                if (startI < 0) {
                    startI = i;
                    startJ = j;
                }
            }
        }
    }
    if (startI < 0)
        return {};
    // The eight neighbours, clockwise from north.
    static constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
    static constexpr int kDy[8] = {1, 1, 0, -1, -1, -1, 0, 1};
    std::vector<Point> ring;
    int i = startI;
    int j = startJ;
    int back = 6; // the start was found scanning from the west: its west is outside
    const std::size_t limit = static_cast<std::size_t>(nx) * ny * 4;
    for (std::size_t step = 0; step < limit; ++step) {
        int k = 0;
        for (; k < 8; ++k) {
            const int d = (back + 1 + k) % 8;
            if (in(i + kDx[d], j + kDy[d])) {
                const int before = (back + k) % 8;
                ring.push_back(
                    EdgeBetween(circles, at(i, j), at(i + kDx[before], j + kDy[before])));
                i += kDx[d];
                j += kDy[d];
                // The new cell's backtrack: the neighbour looked at just before it.
                const int bx = i - kDx[d] + kDx[before] - i;
                const int by = j - kDy[d] + kDy[before] - j;
                back = 0;
                for (int m = 0; m < 8; ++m) {
                    if (kDx[m] == bx && kDy[m] == by)
                        back = m;
                }
                break;
            }
        }
        if (k == 8) {
            // A single cell: its edge toward every side.
            for (int d = 0; d < 8; ++d)
                ring.push_back(EdgeBetween(circles, at(i, j), at(i + kDx[d], j + kDy[d])));
            break;
        }
        // The start is the lowest cell of its blob, the westmost of them: the
        // trace first comes back to it when it has gone all the way round.
        if (i == startI && j == startJ)
            break;
    }
    return ring;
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
        const double phi =
            std::clamp(c.center.latitude, -kMercatorMaxLatitude, kMercatorMaxLatitude) * kPi /
            180.0;
        // A circle of the sphere is a circle of the Mercator plane, larger by 1 / cos(latitude).
        circles.push_back({ToPlane(c.center, l),
                           std::max(0.0, c.radiusMiles) / kEarthRadiusMiles / std::cos(phi)});
    }
    std::vector<Point> ring = TraceOutline(circles);
    if (ring.empty()) {
        // Circles of no size: the cone is the point it starts from.
        ring.push_back(circles.front().c);
    }
    // Clockwise on the map, as the outline promises.
    double area = 0.0;
    for (std::size_t k = 0; k < ring.size(); ++k) {
        const Point& p = ring[k];
        const Point& q = ring[(k + 1) % ring.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area > 0.0)
        std::reverse(ring.begin(), ring.end());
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
