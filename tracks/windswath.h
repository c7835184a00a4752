#pragma once

#include "tracks/besttrack.h"
#include "tracks/windfield.h"

#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

// The wind swath of a storm: the area one threshold's winds covered over its
// life, the union of its fields moving and changing between fixes (NHC's
// cumulative wind history). Points are degrees east (x) and north (y); the
// longitudes of one storm run on past 180 instead of jumping back.
using SwathPoint = boost::geometry::model::d2::point_xy<double>;
using SwathPolygon = boost::geometry::model::polygon<SwathPoint>;
using SwathArea = boost::geometry::model::multi_polygon<SwathPolygon>;

// The outline of one field: each quadrant's arc, with a step between
// quadrants of different radii; empty when the field is.
SwathPolygon FieldOutline(const WindField& field);

// Empty when no two fixes in a row give the threshold's field (or it never
// blew); the fields of a fix without radii are bridged as StormWindFields says.
SwathArea WindSwath(const BestTrackStorm& storm, int threshold);
