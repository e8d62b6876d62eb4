#!/usr/bin/env python3
"""Draws the five player icons as SVG path data in a 1024 x 1024 box: polygons whose corners are
softened by a quadratic curve, and circles as two arcs. Prints the C++ constants of Icons.cpp;
with --svg DIR also writes one SVG file per icon to look at. The output is committed."""
import math
import sys


def softened(points, radius):
    """A closed sub-path through points (x, y[, r]); each corner is cut r units along both edges
    and joined by a quadratic curve whose control point is the corner itself."""
    n = len(points)
    corners = []
    for i, p in enumerate(points):
        x, y = p[0], p[1]
        r = p[2] if len(p) > 2 else radius
        prev, nxt = points[i - 1], points[(i + 1) % n]
        def toward(q):
            dx, dy = q[0] - x, q[1] - y
            length = math.hypot(dx, dy)
            t = min(r / length, 0.5) if length else 0
            return (round(x + dx * t), round(y + dy * t))
        corners.append((toward(prev), (x, y), toward(nxt)))
    out = "M%d %d" % corners[0][2]
    for before, corner, after in corners[1:] + corners[:1]:
        if before == corner:
            out += "L%d %d" % corner
        else:
            out += "L%d %dQ%d %d %d %d" % (before + corner + after)
    return out + "Z"


def circle(cx, cy, r):
    return "M%d %dA%d %d 0 0 0 %d %dA%d %d 0 0 0 %d %dZ" % (cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)


def rect(x0, y0, x1, y1, r):
    return softened([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], r)


def edge_at(x, tip, base_x, base_y):
    """y of the edge from (base_x, base_y) to the tip, where it crosses the vertical x."""
    tx, ty = tip
    return round(base_y + (x - base_x) / (tx - base_x) * (ty - base_y))


# A list: three dots and three bars, the bars level with the dots.
toggle = "".join(circle(110, y, 110) + rect(293, y - 73, 1024, y + 73, 24) for y in (219, 512, 804))

# Skip back: a bar, and a triangle pointing left whose tip runs into the bar so the two are one outline.
tip = (300, 512)
top, bottom = edge_at(366, tip, 805, 73), edge_at(366, tip, 805, 951)
previous = softened([(220, 73, 40), (366, 73, 40), (366, top, 12), (805, 73, 60), (805, 951, 60),
                     (366, bottom, 12), (366, 951, 40), (220, 951, 40)], 40)

# Skip forward: the mirror image, the triangle from the left running into the bar at the right.
tip = (724, 512)
top, bottom = edge_at(658, tip, 220, 73), edge_at(658, tip, 220, 951)
following = softened([(220, 73, 60), (658, top, 12), (658, 73, 40), (805, 73, 40), (805, 951, 40),
                      (658, 951, 40), (658, bottom, 12), (220, 951, 60)], 40)

play = softened([(111, 73), (914, 512), (111, 951)], 70)

pause = rect(74, 73, 439, 951, 40) + rect(585, 73, 951, 951, 40)

icons = [("kToggleIconPath", "toggle", toggle), ("kPreviousIconPath", "previous", previous),
         ("kPlayIconPath", "play", play), ("kPauseIconPath", "pause", pause),
         ("kNextIconPath", "next", following)]

if len(sys.argv) > 2 and sys.argv[1] == "--svg":
    for _, name, d in icons:
        with open("%s/%s.svg" % (sys.argv[2], name), "w") as f:
            f.write('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024"><path d="%s"/></svg>\n' % d)
else:
    for const, _, d in icons:
        print('const wchar_t %s[] =\n    L"%s";' % (const, d))
