"""Renders the pictures that are too large to draw pixel by pixel: polygons, lines and discs with smooth edges."""
import math

from .image import CLEAR, Image

SAMPLES = 4  # per pixel, in each direction


def rounded(points, closed):
    """Cuts the corners again and again, which leaves a smooth curve."""
    for _ in range(3):
        edges = zip(points, points[1:] + points[:1] if closed else points[1:])
        cut = [(ax + (bx - ax) * t, ay + (by - ay) * t) for (ax, ay), (bx, by) in edges for t in (0.25, 0.75)]
        points = cut if closed else points[:1] + cut + points[-1:]
    return points


def circle(x, y, radius, corners=32):
    angles = (2 * math.pi * index / corners for index in range(corners))
    return [(x + radius * math.cos(angle), y + radius * math.sin(angle)) for angle in angles]


def thick_line(points, width):
    radius = width / 2
    polygons = [circle(x, y, radius, 12) for x, y in points]
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        angle = math.atan2(by - ay, bx - ax)
        dx, dy = -radius * math.sin(angle), radius * math.cos(angle)
        polygons.append([(ax + dx, ay + dy), (bx + dx, by + dy), (bx - dx, by - dy), (ax - dx, ay - dy)])
    return polygons


# Each shape as polygons, from its width (where it has one) and its points.
SHAPES = {
    "box": lambda a, b: [[a, (b[0], a[1]), b, (a[0], b[1])]],
    "polygon": lambda *points: [list(points)],
    "blob": lambda *points: [rounded(list(points), closed=True)],
    "disc": lambda width, *centres: [circle(x, y, width[0] / 2) for x, y in centres],
    "line": lambda width, *points: thick_line(points, width[0]),
    "curve": lambda width, *points: thick_line(rounded(list(points), closed=False), width[0]),
}


def fill(image, polygon, colour):
    crossings = {}
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        (top_x, top), (bottom_x, bottom) = (a, b) if a[1] < b[1] else (b, a)
        for y in range(max(0, math.ceil(top - 0.5)), min(image.height, math.ceil(bottom - 0.5))):
            x = top_x + (bottom_x - top_x) * (y + 0.5 - top) / (bottom - top)
            crossings.setdefault(y, []).append(min(max(round(x), 0), image.width))
    for y, xs in crossings.items():
        xs.sort()
        for left, right in zip(xs[::2], xs[1::2]):
            image.rows[y][left:right] = [colour] * (right - left)


def average(samples):
    covered = [sample for sample in samples if sample[3]]
    if not covered:
        return CLEAR
    red, green, blue, alpha = map(sum, zip(*covered))
    return red // len(covered), green // len(covered), blue // len(covered), alpha // len(samples)


def render(shapes, width, height, scale):
    """`shapes` are (shape name, colour, arguments), bottom first; `scale` is in pixels per unit of the drawing."""
    fine = Image(width * SAMPLES, height * SAMPLES)
    for name, colour, arguments in shapes:
        for polygon in SHAPES[name](*arguments):
            fill(fine, [(x * scale * SAMPLES, y * scale * SAMPLES) for x, y in polygon], colour)
    return Image.from_rows([[average([sample for row in fine.rows[y:y + SAMPLES] for sample in row[x:x + SAMPLES]])
                             for x in range(0, fine.width, SAMPLES)] for y in range(0, fine.height, SAMPLES)])
