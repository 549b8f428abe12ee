"""Lays pictures out for review: each enlarged, at its true size on the map's usual fills, and named."""
from .image import CLEAR, WHITE, Image

SHEET_WIDTH = 1600
GAP = 8
ENLARGED_SIZE = 96
PAPER = (232, 232, 232, 255)
FILLS = [WHITE, (183, 233, 153, 255), (0, 128, 255, 255)]
INK = (0, 0, 0, 255)

# Capitals of 3 x 5 pixels: an octal digit for each row.
FONT = dict(zip("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456", """
    25755 65656 34443 65556 74647 74644 34553 55755 72227 11152 55655 44447 57755 65555 25552 65644
    25573 65655 34216 72222 55557 55552 55775 55255 55222 71247 26227 61247 61216 55711 74616 34757""".split()))


def caption(text):
    glyphs = [FONT.get(letter, "00000") for letter in text.upper()]
    rows = [[INK if int(glyph[y]) & bit else CLEAR for glyph in glyphs for bit in (4, 2, 1, 0)] for y in range(5)]
    return Image.from_rows(rows).enlarged(2)


def card(drawing):
    image = drawing.image
    if drawing.name.startswith("kPattern"):
        image = Image.from_rows([row * 3 for row in image.rows] * 3)
    size = max(image.width, image.height, 16)
    large = image.enlarged(max(ENLARGED_SIZE // size, 2))
    text = caption(drawing.title)
    left, bottom = max(large.width, ENLARGED_SIZE) + GAP, max(large.height, ENLARGED_SIZE) + GAP // 2
    fills = FILLS if drawing.name.startswith(("kSymbol", "kCursor")) else [PAPER]
    swatch = max(image.width, 16) + GAP, max(image.height, 16) + GAP
    result = Image(max(left + swatch[0], text.width), max(bottom + text.height, len(fills) * swatch[1]), PAPER)
    result.paste(large, 0, 0)
    result.paste(text, 0, bottom)
    for index, colour in enumerate(fills):
        ground = Image(*swatch, colour)
        ground.paste(image, GAP // 2, GAP // 2)
        result.paste(ground, left, index * swatch[1])
    return result


def contact_sheet(drawings):
    placed = []
    x = y = bottom = GAP
    for each in map(card, drawings):
        if x + each.width > SHEET_WIDTH:
            x, y = GAP, bottom
        placed.append((each, x, y))
        x += each.width + GAP
        bottom = max(bottom, y + each.height + GAP)
    sheet = Image(SHEET_WIDTH, bottom, PAPER)
    for each, x, y in placed:
        sheet.paste(each, x, y)
    return sheet
