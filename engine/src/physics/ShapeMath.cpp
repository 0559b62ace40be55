/*
 * Computes closest points, squared distances, overlaps and sweeps for segments, spheres, capsules,
 * oriented boxes and triangles. Box tests first move the other shape into the box's own frame,
 * where the faces lie at plus and minus the half extents. The larger tests are built from the
 * smaller: sphere casts reduce to rays against grown shapes and edge capsules, and segment
 * distances to point and edge cases. The functions share no state. Sweeps and ray tests write
 * their outputs only when they return true.
 */
#include "physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::shapemath {
namespace {

// Mostly compared with squared lengths, so a segment shorter than about 0.0003 is treated as a
// point.
constexpr float kEps = 1e-7f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The normal must come from the same winding as a, b, c; a flipped one would turn every sign
// round. Points on an edge count as inside.
bool InsideTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    // Same-side tests against the three edges, with the triangle's own normal.
    return Vector3::Dot(Vector3::Cross(b - a, p - a), n) >= 0.0f && Vector3::Dot(Vector3::Cross(c - b, p - b), n) >= 0.0f &&
           Vector3::Dot(Vector3::Cross(a - c, p - c), n) >= 0.0f;
}

// Separating-axis test of a box centred at the origin (half extents e) and a triangle.
bool AxisSeparates(Vector3 axis, Vector3 v0, Vector3 v1, Vector3 v2, Vector3 e) {
    // Parallel edges give a cross product near zero, whose projections are mere rounding noise.
    // Skipping such an axis can only err towards overlap.
    if (axis.SqrMagnitude() < 1e-12f) return false;
    float p0 = Vector3::Dot(v0, axis), p1 = Vector3::Dot(v1, axis), p2 = Vector3::Dot(v2, axis);
    float r = e.x * std::fabs(axis.x) + e.y * std::fabs(axis.y) + e.z * std::fabs(axis.z);
    // The axis need not be unit length, because the projections and the radius scale alike. Strict
    // comparisons make touching count as overlap.
    return std::max({p0, p1, p2}) < -r || std::min({p0, p1, p2}) > r;
}

} // namespace

Obb Obb::Make(Vector3 center, Quaternion rotation, Vector3 half) {
    Obb b;
    b.center = center;
    b.axis[0] = rotation * Vector3::Right();
    b.axis[1] = rotation * Vector3::Up();
    b.axis[2] = rotation * Vector3::Forward();
    // Negative extents, as from a mirrored scale, would turn the clamp ranges used by the other
    // tests inside out.
    b.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return b;
}

// Dot products suffice because the axes are unit length and perpendicular; ToWorld is the inverse.
Vector3 Obb::ToLocal(Vector3 p) const {
    Vector3 d = p - center;
    return {Vector3::Dot(d, axis[0]), Vector3::Dot(d, axis[1]), Vector3::Dot(d, axis[2])};
}

Vector3 Obb::ToWorld(Vector3 l) const { return center + axis[0] * l.x + axis[1] * l.y + axis[2] * l.z; }

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len = ab.SqrMagnitude();
    // A segment with no length would otherwise divide by zero below.
    if (len < kEps) return a;
    float t = Clamp(Vector3::Dot(p - a, ab) / len, 0.0f, 1.0f);
    return a + ab * t;
}

// Finds the parameters s and t, each from 0 to 1, of the nearest points on the two segments. It
// solves for the infinite lines, clamps s, derives t from it, and when t has to be clamped works
// out s again for that end.
float SegmentSegmentDistSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kEps && e <= kEps) return r.SqrMagnitude();
    if (a <= kEps) {
        t = Clamp(f / e, 0.0f, 1.0f);
    } else {
        float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = Clamp(-c / a, 0.0f, 1.0f);
        } else {
            float b = Vector3::Dot(d1, d2);
            float denom = a * e - b * b;
            // Parallel lines bring the denominator to about zero and have no single nearest pair,
            // so s starts at 0 and the steps below correct it.
            s = denom > kEps ? Clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // For (0,0,0)-(2,0,0) and (3,1,0)-(3,5,0), s is 1.5 clamped to 1 and t is -4 / 16 =
            // -0.25. So t becomes 0, s is redone as 6 / 4 and clamped to 1, and the squared
            // distance from (2,0,0) to (3,1,0) is 2.
            if (t < 0.0f) {
                t = 0.0f;
                s = Clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// A point inside the box is left unclamped and so comes back as itself, apart from rounding.
Vector3 ClosestOnObb(Vector3 p, const Obb& box) {
    Vector3 l = box.ToLocal(p);
    for (int i = 0; i < 3; ++i) l[i] = Clamp(l[i], -box.half[i], box.half[i]);
    return box.ToWorld(l);
}

// Decides which region of the triangle p projects to, testing corners and edges before the face.
// The order matters: each edge test relies on the corner cases at its ends having returned
// already.
Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    Vector3 bp = p - b;
    float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    // vc, vb and va are the unscaled barycentric weights of c, b and a. A weight at or below zero
    // puts the projection on or beyond the edge opposite that corner.
    float vc = d1 * d4 - d3 * d2;
    // d1 - d3 equals the squared length of ab. With ab 4 long and p one unit along it, d1 = 4 and
    // d3 = -12, so the fraction is 4 / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    Vector3 cp = p - c;
    float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    float denom = va + vb + vc;
    if (std::fabs(denom) < 1e-20f) return a;  // degenerate triangle
    float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

float SegmentObbDistSq(Vector3 p, Vector3 q, const Obb& box) {
    // The squared distance from p + t (q - p) to the box is a convex piecewise quadratic in t whose
    // pieces change where the point crosses a face plane; minimise each piece exactly.
    Vector3 lp = box.ToLocal(p), lq = box.ToLocal(q);
    Vector3 d = lq - lp;
    // Room for both ends of the segment plus two face planes on each of three axes.
    float breaks[8];
    int n = 0;
    breaks[n++] = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces never crosses them, and the division would blow
        // up.
        if (std::fabs(d[i]) < 1e-12f) continue;
        for (float plane : {-box.half[i], box.half[i]}) {
            float t = (plane - lp[i]) / d[i];
            if (t > 0.0f && t < 1.0f) breaks[n++] = t;
        }
    }
    breaks[n++] = 1.0f;
    for (int i = 1; i < n; ++i)  // at most eight values
        for (int j = i; j > 0 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
    // Sums the squares of how far the point sticks out past the box on each axis; an axis within
    // the faces adds nothing.
    auto distAt = [&](float t) {
        float s = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = lp[i] + d[i] * t;
            float ex = x > box.half[i] ? x - box.half[i] : (x < -box.half[i] ? x + box.half[i] : 0.0f);
            s += ex * ex;
        }
        return s;
    };
    float best = std::min(distAt(0.0f), distAt(1.0f));
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = breaks[k], t1 = breaks[k + 1];
        if (t1 - t0 <= 0.0f) continue;
        // No face is crossed inside a piece, so the midpoint shows which faces count for all of
        // it.
        float mid = 0.5f * (t0 + t1);
        // Quadratic A t^2 + B t of the active axes on this piece.
        float A = 0.0f, B = 0.0f;
        for (int i = 0; i < 3; ++i) {
            float x = lp[i] + d[i] * mid;
            float bound;
            if (x > box.half[i]) bound = box.half[i];
            else if (x < -box.half[i]) bound = -box.half[i];
            else continue;
            float c0 = lp[i] - bound;
            A += d[i] * d[i];
            B += 2.0f * c0 * d[i];
        }
        // The parabola's low point is clamped to its piece. For half extents of 1 and a segment
        // from (-3,2,0) to (5,2,0), the first piece runs from 0 to 0.25 with A = 64 and B = -32,
        // so t = 0.25 and the squared distance is 1. Where A is zero the distance is constant, and
        // a neighbouring piece or an end of the segment already covers that value.
        if (A > 0.0f) best = std::min(best, distAt(Clamp(-B / (2.0f * A), t0, t1)));
    }
    return best;
}

float SegmentTriangleDistSq(Vector3 p, Vector3 q, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 dir = q - p;
    float len = dir.Magnitude();
    if (len > kEps) {
        float t;
        Vector3 n;
        // Dividing by the length makes t a distance that can be compared with len. If the segment
        // does not pass through the face, the nearest pair involves one of its ends or an edge of
        // the triangle, which the calls below cover.
        if (RayTriangle(p, dir / len, a, b, c, t, n) && t <= len) return 0.0f;
    }
    float best = (ClosestOnTriangle(p, a, b, c) - p).SqrMagnitude();
    best = std::min(best, (ClosestOnTriangle(q, a, b, c) - q).SqrMagnitude());
    best = std::min(best, SegmentSegmentDistSq(p, q, a, b));
    best = std::min(best, SegmentSegmentDistSq(p, q, b, c));
    best = std::min(best, SegmentSegmentDistSq(p, q, c, a));
    return best;
}

// Looks for a separating axis among 15 candidates: the three axes of each box and the nine cross
// products between them. R expresses b's axes in a's frame, so no corners need computing.
bool ObbObbOverlap(const Obb& a, const Obb& b) {
    float R[3][3], AbsR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            R[i][j] = Vector3::Dot(a.axis[i], b.axis[j]);
            // The small addition keeps rounding from reporting a false gap when axes are nearly
            // parallel and their cross product almost vanishes.
            AbsR[i][j] = std::fabs(R[i][j]) + 1e-6f;
        }
    Vector3 tw = b.center - a.center;
    float t[3] = {Vector3::Dot(tw, a.axis[0]), Vector3::Dot(tw, a.axis[1]), Vector3::Dot(tw, a.axis[2])};
    float ra, rb;
    for (int i = 0; i < 3; ++i) {
        ra = a.half[i];
        rb = b.half[0] * AbsR[i][0] + b.half[1] * AbsR[i][1] + b.half[2] * AbsR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        ra = a.half[0] * AbsR[0][i] + a.half[1] * AbsR[1][i] + a.half[2] * AbsR[2][i];
        rb = b.half[i];
        if (std::fabs(t[0] * R[0][i] + t[1] * R[1][i] + t[2] * R[2][i]) > ra + rb) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // A box axis has no extent along its own cross product, so only the other two axes of each
        // box add to the radii.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            ra = a.half[i1] * AbsR[i2][j] + a.half[i2] * AbsR[i1][j];
            rb = b.half[j1] * AbsR[i][j2] + b.half[j2] * AbsR[i][j1];
            if (std::fabs(t[i2] * R[i1][j] - t[i1] * R[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// With the triangle in box space, 13 axes remain to try: three face normals, the triangle's normal
// and nine edge cross products. Testing the cheap face normals first rejects distant triangles
// early.
bool ObbTriangleOverlap(const Obb& box, Vector3 a, Vector3 b, Vector3 c) {
    Vector3 v0 = box.ToLocal(a), v1 = box.ToLocal(b), v2 = box.ToLocal(c);
    Vector3 e = box.half;
    // Box face normals.
    for (int i = 0; i < 3; ++i) {
        float lo = std::min({v0[i], v1[i], v2[i]}), hi = std::max({v0[i], v1[i], v2[i]});
        if (lo > e[i] || hi < -e[i]) return false;
    }
    Vector3 f[3] = {v1 - v0, v2 - v1, v0 - v2};
    if (AxisSeparates(Vector3::Cross(f[0], f[1]), v0, v1, v2, e)) return false;
    const Vector3 units[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    for (const Vector3& u : units)
        for (const Vector3& edge : f)
            if (AxisSeparates(Vector3::Cross(u, edge), v0, v1, v2, e)) return false;
    return true;
}

bool RaySphere(Vector3 o, Vector3 dir, Vector3 c, float r, float& t) {
    Vector3 m = o - c;
    float cc = m.SqrMagnitude() - r * r;
    // The origin is already inside or on the sphere.
    if (cc <= 0.0f) {
        t = 0.0f;
        return true;
    }
    // From outside, a positive b means the ray is heading away from the centre.
    float b = Vector3::Dot(m, dir);
    if (b > 0.0f) return false;
    float disc = b * b - cc;
    if (disc < 0.0f) return false;
    // This is the nearer root of t^2 + 2bt + cc = 0. From 5 units away, straight at a sphere of
    // radius 1, b = -5, cc = 24 and disc = 1, so t = 4.
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

// Takes the earliest hit among the two end spheres and the side of the cylinder between them. When
// a and b coincide, only the spheres are tested.
bool RayCapsule(Vector3 o, Vector3 dir, Vector3 a, Vector3 b, float r, float& t) {
    if ((ClosestOnSegment(o, a, b) - o).SqrMagnitude() <= r * r) {
        t = 0.0f;
        return true;
    }
    float best = Mathf::Infinity;
    float ts;
    if (RaySphere(o, dir, a, r, ts)) best = std::min(best, ts);
    if (RaySphere(o, dir, b, r, ts)) best = std::min(best, ts);
    Vector3 ab = b - a;
    float len2 = ab.SqrMagnitude();
    if (len2 > kEps) {
        Vector3 w = o - a;
        // Removing the part along the axis turns the cylinder into a circle in two dimensions.
        Vector3 dPerp = dir - ab * (Vector3::Dot(dir, ab) / len2);
        Vector3 wPerp = w - ab * (Vector3::Dot(w, ab) / len2);
        float A = dPerp.SqrMagnitude();
        // A ray parallel to the axis can enter only through an end sphere.
        if (A > 1e-12f) {
            float B = Vector3::Dot(wPerp, dPerp);
            float C = wPerp.SqrMagnitude() - r * r;
            float disc = B * B - A * C;
            if (disc >= 0.0f) {
                float tc = (-B - std::sqrt(disc)) / A;
                if (tc >= 0.0f) {
                    float s = Vector3::Dot(w + dir * tc, ab) / len2;
                    // A hit beyond either end lies on the endless cylinder but not on the capsule;
                    // the spheres answer for those regions.
                    if (s >= 0.0f && s <= 1.0f) best = std::min(best, tc);
                }
            }
        }
    }
    if (best == Mathf::Infinity) return false;
    t = best;
    return true;
}

// Narrows the range of t in which the ray lies between each pair of faces; the box is missed once
// that range is empty. The last axis to raise tMin is the one the ray enters through.
bool RayObb(Vector3 o, Vector3 dir, const Obb& box, float& t, Vector3& normal) {
    Vector3 lo = box.ToLocal(o);
    Vector3 ld{Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]), Vector3::Dot(dir, box.axis[2])};
    float tMin = 0.0f, tMax = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(ld[i]) < 1e-12f) {
            // A ray parallel to these faces must already lie between them, as it never will later.
            if (lo[i] < -box.half[i] || lo[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / ld[i];
        float t1 = (-box.half[i] - lo[i]) * inv, t2 = (box.half[i] - lo[i]) * inv;
        float sign = -1.0f;  // entering through the -half face
        // Travelling towards the negative side meets the +half face first, so the two distances
        // and the normal's sign swap.
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    t = tMin;
    // No entry axis means the ray started in the box, where no face was crossed; the normal then
    // points back along the ray.
    normal = enterAxis < 0 ? -dir : box.axis[enterAxis] * enterSign;
    return true;
}

// Solves o + t dir = a + u e1 + v e2 by determinants and accepts hits with u and v not negative
// and a sum of at most 1. A determinant near zero means the ray runs parallel to the plane or the
// triangle has no area.
bool RayTriangle(Vector3 o, Vector3 dir, Vector3 a, Vector3 b, Vector3 c, float& t, Vector3& normal) {
    Vector3 e1 = b - a, e2 = c - a;
    Vector3 pv = Vector3::Cross(dir, e2);
    float det = Vector3::Dot(e1, pv);
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    Vector3 tv = o - a;
    float u = Vector3::Dot(tv, pv) * inv;
    if (u < 0.0f || u > 1.0f) return false;
    Vector3 qv = Vector3::Cross(tv, e1);
    float v = Vector3::Dot(dir, qv) * inv;
    if (v < 0.0f || u + v > 1.0f) return false;
    float tt = Vector3::Dot(e2, qv) * inv;
    if (tt < 0.0f) return false;
    t = tt;
    normal = Vector3::Cross(e1, e2).Normalized();
    if (Vector3::Dot(normal, dir) > 0.0f) normal = -normal;
    return true;
}

bool SphereCastObb(Vector3 o, Vector3 dir, float r, const Obb& box, float& t) {
    // Work in box space: hit the box grown by r, then settle edge and corner regions against the
    // capsules round the edges.
    Obb local;
    local.half = box.half;
    Vector3 lo = box.ToLocal(o);
    Vector3 ld{Vector3::Dot(dir, box.axis[0]), Vector3::Dot(dir, box.axis[1]), Vector3::Dot(dir, box.axis[2])};
    Obb grown = local;
    grown.half = box.half + Vector3::One() * r;
    Vector3 n;
    float te;
    if (!RayObb(lo, ld, grown, te, n)) return false;
    Vector3 p = lo + ld * te;
    // Bits 0, 1 and 2 stand for x, y and z: u marks axes where the hit point is below the box, v
    // those where it is above. One bit set in total is a face region, two an edge and three a
    // corner.
    int u = 0, v = 0;
    for (int i = 0; i < 3; ++i) {
        if (p[i] < -box.half[i]) u |= 1 << i;
        if (p[i] > box.half[i]) v |= 1 << i;
    }
    int m = u | v;
    auto corner = [&](int bits) {
        return Vector3{(bits & 1) ? box.half.x : -box.half.x, (bits & 2) ? box.half.y : -box.half.y,
                       (bits & 4) ? box.half.z : -box.half.z};
    };
    // At a corner any of the three edges meeting there may be hit first, and flipping one bit of v
    // gives the far end of each.
    if (m == 7) {
        float best = Mathf::Infinity, tc;
        for (int axisBit : {1, 2, 4})
            if (RayCapsule(lo, ld, corner(v), corner(v ^ axisBit), r, tc)) best = std::min(best, tc);
        if (best == Mathf::Infinity) return false;
        t = best;
        return true;
    }
    // With at most one bit set, the flat face of the grown box is exact, or the sphere's centre
    // started inside the box.
    if ((m & (m - 1)) == 0) {
        t = te;
        return true;
    }
    // The two corners differ only on the unmarked axis, so they span the edge. With u = 1 and v =
    // 2, u ^ 7 is 6 and v is 2: both have low x and high y, and only z differs.
    return RayCapsule(lo, ld, corner(u ^ 7), corner(v), r, t);
}

// A sphere that overlaps at the start hits at 0. Otherwise the earliest hit wins between the face,
// moved out by r, and a capsule round each edge.
bool SphereCastTriangle(Vector3 o, Vector3 dir, float r, Vector3 a, Vector3 b, Vector3 c, float& t) {
    if ((ClosestOnTriangle(o, a, b, c) - o).SqrMagnitude() <= r * r) {
        t = 0.0f;
        return true;
    }
    float best = Mathf::Infinity;
    Vector3 n = Vector3::Cross(b - a, c - a);
    // A triangle without area has no usable normal, so only its edges are tested.
    if (n.SqrMagnitude() > 1e-20f) {
        n = n.Normalized();
        // n may be flipped below to face the sphere, but InsideTriangle needs the normal that
        // matches the corner order.
        const Vector3 winding = n;
        float dist0 = Vector3::Dot(o - a, n);
        if (dist0 < 0.0f) {
            n = -n;
            dist0 = -dist0;
        }
        float denom = Vector3::Dot(dir, n);
        // A centre closer than r to the plane has already passed the face contact, so only the
        // edges can still be hit.
        if (denom < 0.0f && dist0 >= r) {
            // From distance 5 with r = 1, moving straight at the plane, denom is -1 and tp = (1 -
            // 5) / -1 = 4.
            float tp = (r - dist0) / denom;
            Vector3 contact = o + dir * tp - n * r;
            if (InsideTriangle(contact, a, b, c, winding)) best = tp;
        }
    }
    float te;
    if (RayCapsule(o, dir, a, b, r, te)) best = std::min(best, te);
    if (RayCapsule(o, dir, b, c, r, te)) best = std::min(best, te);
    if (RayCapsule(o, dir, c, a, r, te)) best = std::min(best, te);
    if (best == Mathf::Infinity) return false;
    t = best;
    return true;
}

} // namespace engine::shapemath
