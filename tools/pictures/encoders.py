"""The bytes of an image as a BMP, CUR, ICO, GIF or PNG file."""
import struct
import zlib
from collections import Counter

from .image import CLEAR, WHITE

BLACK = (0, 0, 0, 255)
CURSOR_SIZE = 32  # LoadCursor would stretch any other size


def bgr(pixel):
    return bytes(pixel[2::-1])


def bits(flags):
    return bytes(sum(flag << 7 - bit for bit, flag in enumerate(flags[at:at + 8])) for at in range(0, len(flags), 8))


def scan_lines(image, encode_row):
    lines = map(encode_row, reversed(image.rows))
    return b"".join(line + bytes(-len(line) % 4) for line in lines)


def info_header(width, height, depth):
    return struct.pack("<IiiHH24x", 40, width, height, 1, depth)


def indexed(image):
    """A palette of the 256 most frequent colours, and for every colour of the image its nearest entry."""
    counts = Counter(pixel for row in image.rows for pixel in row)
    palette = [colour for colour, _ in counts.most_common(256)]
    index = {colour: at for at, colour in enumerate(palette)}
    for colour in counts.keys() - index.keys():
        index[colour] = index[min(palette, key=lambda entry: sum((a - b) ** 2 for a, b in zip(entry, colour)))]
    return palette + [BLACK] * (256 - len(palette)), index


def bitmap(image):
    """Monochrome when the image is black and white, else with a palette: toolbars map the colours of no other kind."""
    if all(pixel in (BLACK, WHITE) for row in image.rows for pixel in row):
        depth, palette = 1, [BLACK, WHITE]
        pixels = scan_lines(image, lambda row: bits([pixel == WHITE for pixel in row]))
    else:
        depth, (palette, index) = 8, indexed(image)
        pixels = scan_lines(image, lambda row: bytes(map(index.get, row)))
    header = info_header(image.width, image.height, depth) + b"".join(bgr(colour) + b"\0" for colour in palette)
    offset = 14 + len(header)
    return struct.pack("<2sI4xI", b"BM", offset + len(pixels), offset) + header + pixels


def masked_bitmap(image, depth):
    colours = scan_lines(image, lambda row: b"".join((bgr(pixel) + bytes(pixel[3:]))[:depth // 8] for pixel in row))
    mask = scan_lines(image, lambda row: bits([pixel == CLEAR for pixel in row]))
    return info_header(image.width, 2 * image.height, depth) + colours + mask


def icon_directory(file_type, entries):
    """`entries` are (image, the hot spot of a cursor or the planes and depth of an icon, bitmap bytes)."""
    directory = struct.pack("<HHH", 0, file_type, len(entries))
    offset = len(directory) + 16 * len(entries)
    for image, words, data in entries:
        directory += struct.pack("<BB2xHHII", image.width, image.height, *words, len(data), offset)
        offset += len(data)
    return directory + b"".join(data for _, _, data in entries)


def cursor(image):
    image = image.framed(CURSOR_SIZE, CURSOR_SIZE)
    return icon_directory(2, [(image, image.anchor, masked_bitmap(image, 24))])


def icon(images):
    return icon_directory(1, [(image, (1, 32), masked_bitmap(image, 32)) for image in images])


def gif(image):
    # No compression: clearing the code table before it outgrows 9 bits lets every pixel be its own code.
    clear_code, end_code, run = 256, 257, 250
    palette, index = indexed(image)
    pixels = [index[pixel] for row in image.rows for pixel in row]
    codes = [code for at in range(0, len(pixels), run) for code in [clear_code] + pixels[at:at + run]] + [end_code]
    data = int("".join(f"{code:09b}" for code in reversed(codes)), 2).to_bytes((9 * len(codes) + 7) // 8, "little")
    blocks = (data[at:at + 255] for at in range(0, len(data), 255))
    return (struct.pack("<6sHHB2x", b"GIF87a", image.width, image.height, 0xF7)
            + b"".join(bytes(colour[:3]) for colour in palette)
            + struct.pack("<c4xHHxB", b",", image.width, image.height, 8)
            + b"".join(bytes([len(block)]) + block for block in blocks) + b"\0;")


def png(image):
    def chunk(data):
        return struct.pack(">I", len(data) - 4) + data + struct.pack(">I", zlib.crc32(data))

    lines = b"".join(b"\0" + b"".join(map(bytes, row)) for row in image.rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(struct.pack(">4sIIBB3x", b"IHDR", image.width, image.height, 8, 6))
            + chunk(b"IDAT" + zlib.compress(lines)) + chunk(b"IEND"))
