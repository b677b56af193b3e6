#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus: small pictures in every form a BMP reader meets and
small waves in every encoding the wave decoder knows.

    python3 fuzz/make_seeds.py [SHEET.bmp]

With SHEET.bmp (the generated 24-bit sprite sheet, e.g. build/nomletpics.bmp), one more
seed is that sheet shrunk eight times. The files go to fuzz/corpus/picture and
fuzz/corpus/wave; the same run always writes the same bytes.
"""
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- pictures

def pattern(w, h, colours):
    """A w x h grid of palette indexes: diagonal stripes, so every colour appears."""
    return [[(x + 2 * y) % colours for x in range(w)] for y in range(h)]


def rgb_of(i):
    return ((i * 97) & 255, (i * 57 + 40) & 255, (i * 151 + 90) & 255)


def pack_rows(rows, bpp):
    """Rows of indexes or (r, g, b) tuples packed bottom-up with 4-byte row padding."""
    out = b""
    for row in rows:
        bits = b""
        if bpp in (1, 4, 8):
            acc, n = 0, 0
            data = bytearray()
            for v in row:
                acc = (acc << bpp) | v
                n += bpp
                if n == 8:
                    data.append(acc)
                    acc, n = 0, 0
            if n:
                data.append(acc << (8 - n))
            bits = bytes(data)
        elif bpp == 16:
            bits = b"".join(struct.pack("<H", ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3))
                            for r, g, b in row)
        elif bpp == 24:
            bits = b"".join(bytes((b, g, r)) for r, g, b in row)
        elif bpp == 32:
            bits = b"".join(bytes((b, g, r, 255)) for r, g, b in row)
        out += bits + b"\0" * (-len(bits) % 4)
    return out


def bmp(info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette \
        + pixels


def info_header(w, h, bpp, compression=0, image_size=0, colours=0, size=40, extra=b""):
    head = struct.pack("<IiiHHIIiiII", size, w, h, 1, bpp, compression, image_size, 2835, 2835,
                       colours, 0)
    return head + extra + b"\0" * (size - len(head) - len(extra))


def palette_of(n, entry=4):
    return b"".join(bytes((b, g, r)) + b"\0" * (entry - 3) for r, g, b in map(rgb_of, range(n)))


def indexed(w, h, bpp, top_down=False):
    rows = pattern(w, h, 1 << bpp)
    pixels = pack_rows(rows[::-1] if not top_down else rows, bpp)
    return bmp(info_header(w, -h if top_down else h, bpp, colours=1 << bpp),
               palette_of(1 << bpp), pixels)


def true_colour(w, h, bpp):
    rows = [[rgb_of(v) for v in row] for row in pattern(w, h, 16)]
    return bmp(info_header(w, h, bpp), b"", pack_rows(rows[::-1], bpp))


def bitfields(w, h, bpp, masks, size):
    """BI_BITFIELDS with the masks in the header (V4/V5) or after a 40-byte one."""
    rows = [[rgb_of(v) for v in row] for row in pattern(w, h, 16)]
    data = b""
    for row in rows[::-1]:
        line = b""
        for r, g, b in row:
            v = 0
            for mask, c in zip(masks, (r, g, b, 255)):
                if mask:
                    shift = (mask & -mask).bit_length() - 1
                    width = bin(mask).count("1")
                    v |= ((c >> (8 - width)) << shift) & mask
            line += struct.pack("<H" if bpp == 16 else "<I", v)
        data += line + b"\0" * (-len(line) % 4)
    mask_bytes = struct.pack("<IIII", *masks)
    if size == 40:
        return bmp(info_header(w, h, bpp, compression=3), mask_bytes[:12], data)
    return bmp(info_header(w, h, bpp, compression=3, size=size, extra=mask_bytes), b"", data)


def rle8(w, h):
    """Runs, an absolute stretch, a delta, ends of line and the end of the picture."""
    data = bytearray()
    for y in range(h):
        if y == h - 2:
            data += bytes((0, 2, 1, 1))  # delta: one right, one up
            data += bytes((w - 1, 3, 0, 0))
            continue
        if y == h - 1:
            break  # the end-of-picture code leaves the last line as it is
        data += bytes((w // 2, y % 256))
        rest = w - w // 2
        data += bytes((0, rest)) + bytes((x * 7) % 256 for x in range(rest))
        data += b"\0" * (rest & 1)
        data += bytes((0, 0))
    data += bytes((0, 1))
    return bmp(info_header(w, h, 8, compression=1, image_size=len(data), colours=256),
               palette_of(256), bytes(data))


def rle4(w, h):
    data = bytearray()
    for y in range(h):
        data += bytes((w // 2, 0x12 + y))
        rest = w - w // 2
        nibbles = [(x + y) % 16 for x in range(rest)]
        if rest >= 3:
            packed = bytes(((nibbles[i] << 4) | (nibbles[i + 1] if i + 1 < rest else 0))
                           for i in range(0, rest, 2))
            data += bytes((0, rest)) + packed + b"\0" * (len(packed) & 1)
        else:
            data += bytes((rest, 0x34))
        data += bytes((0, 0))
    data += bytes((0, 1))
    return bmp(info_header(w, h, 4, compression=2, image_size=len(data), colours=16),
               palette_of(16), bytes(data))


def core(w, h, bpp):
    """The oldest header: 12 bytes, 16-bit sizes, 3-byte palette entries."""
    info = struct.pack("<IHHHH", 12, w, h, 1, bpp)
    if bpp <= 8:
        rows = pattern(w, h, 1 << bpp)
        return bmp(info, palette_of(1 << bpp, entry=3), pack_rows(rows[::-1], bpp))
    rows = [[rgb_of(v) for v in row] for row in pattern(w, h, 16)]
    return bmp(info, b"", pack_rows(rows[::-1], bpp))


def shrunk_sheet(path, factor=8):
    data = open(path, "rb").read()
    offset, = struct.unpack("<I", data[10:14])
    size, w, h, _, bpp = struct.unpack("<IiiHH", data[14:30])
    if bpp != 24:
        sys.exit(f"{path}: a 24-bit picture was expected")
    stride = (w * 3 + 3) & ~3
    rows = []
    for y in range(0, abs(h), factor):
        line = data[offset + y * stride: offset + y * stride + w * 3]
        rows.append([(line[x * 3 + 2], line[x * 3 + 1], line[x * 3]) for x in range(0, w, factor)])
    return bmp(info_header(len(rows[0]), len(rows) if h > 0 else -len(rows), 24), b"",
               pack_rows(rows, 24))


def pictures(sheet):
    seeds = {
        "1bpp.bmp": indexed(19, 6, 1),
        "4bpp.bmp": indexed(9, 5, 4),
        "8bpp.bmp": indexed(7, 5, 8),
        "8bpp-top-down.bmp": indexed(7, 5, 8, top_down=True),
        "16bpp-555.bmp": true_colour(5, 4, 16),
        "24bpp.bmp": true_colour(5, 4, 24),
        "32bpp.bmp": true_colour(5, 4, 32),
        "16bpp-565-bitfields.bmp": bitfields(5, 4, 16, (0xF800, 0x07E0, 0x001F, 0), 40),
        "32bpp-v4-alpha.bmp": bitfields(5, 4, 32, (0xFF0000, 0xFF00, 0xFF, 0xFF000000), 108),
        "32bpp-v5.bmp": bitfields(4, 3, 32, (0xFF000000, 0xFF0000, 0xFF00, 0xFF), 124),
        "rle8.bmp": rle8(10, 6),
        "rle4.bmp": rle4(10, 5),
        "core-8bpp.bmp": core(6, 4, 8),
        "core-24bpp.bmp": core(5, 3, 24),
    }
    if sheet:
        seeds["sheet-shrunk.bmp"] = shrunk_sheet(sheet)
    return seeds


# ---------------------------------------------------------------- waves

def tone(n, amplitude=0.6):
    return [amplitude * math.sin(2 * math.pi * i / 23) for i in range(n)]


def chunk(tag, body):
    return tag + struct.pack("<I", len(body)) + body + b"\0" * (len(body) & 1)


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def fmt(tag, channels, rate, block, bits, extra=None):
    body = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    if extra is not None:
        body += struct.pack("<H", len(extra)) + extra
    return chunk(b"fmt ", body)


def pcm(bits, channels, rate, frames=64):
    values = tone(frames * channels)
    if bits == 8:
        data = bytes(int(128 + 127 * v) for v in values)
    else:
        full = (1 << (bits - 1)) - 1
        data = b"".join(int(v * full).to_bytes(bits // 8, "little", signed=True) for v in values)
    block = bits // 8 * channels
    return riff(fmt(1, channels, rate, block, bits), chunk(b"data", data))


def float32(channels, rate, frames=48):
    data = b"".join(struct.pack("<f", v) for v in tone(frames * channels))
    return riff(fmt(3, channels, rate, 4 * channels, 32, b""),
                chunk(b"fact", struct.pack("<I", frames)), chunk(b"data", data))


def law(tag, frames=80):
    data = bytes((i * 37) & 255 for i in range(frames))
    return riff(fmt(tag, 1, 8000, 1, 8, b""), chunk(b"fact", struct.pack("<I", frames)),
                chunk(b"data", data))


MS_COEFFICIENTS = [(256, 0), (512, -256), (0, 0), (192, 64), (240, 0), (460, -208), (392, -232)]


def ms_adpcm(channels=1, block=64, blocks=2):
    per_block = (block - 7 * channels) * 2 // channels + 2
    extra = struct.pack("<HH", per_block, len(MS_COEFFICIENTS)) + b"".join(
        struct.pack("<hh", a, b) for a, b in MS_COEFFICIENTS)
    data = b""
    for n in range(blocks):
        header = bytes([n % 7] * channels) + struct.pack("<h", 16 + n) * channels \
            + struct.pack("<h", 100) * channels + struct.pack("<h", -100) * channels
        data += header + bytes(((i * 29 + n) & 255) for i in range(block - len(header)))
    return riff(fmt(2, channels, 8000, block, 4, extra),
                chunk(b"fact", struct.pack("<I", per_block * blocks)), chunk(b"data", data))


def ima_adpcm(channels=1, block=36, blocks=2):
    per_block = (block - 4 * channels) * 2 // channels + 1
    data = b""
    for n in range(blocks):
        header = struct.pack("<hBB", 200 * n, 10 + n, 0) * channels
        data += header + bytes(((i * 13 + n) & 255) for i in range(block - len(header)))
    return riff(fmt(0x11, channels, 11025, block, 4, struct.pack("<H", per_block)),
                chunk(b"fact", struct.pack("<I", per_block * blocks)), chunk(b"data", data))


def extensible(frames=40):
    guid = struct.pack("<IHH", 1, 0, 0x10) + bytes((0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71))
    extra = struct.pack("<HI", 16, 3) + guid
    data = b"".join(struct.pack("<h", int(v * 20000)) for v in tone(frames * 2))
    return riff(fmt(0xFFFE, 2, 22050, 4, 16, extra), chunk(b"data", data))


def with_list_and_odd_chunk():
    data = b"".join(struct.pack("<h", int(v * 9000)) for v in tone(30))
    info = chunk(b"LIST", b"INFO" + chunk(b"INAM", b"tune\0"))
    return riff(chunk(b"junk", b"odd"), info, fmt(1, 1, 8000, 2, 16), chunk(b"data", data))


def bare_wave():
    """No RIFF header: the chunks follow a plain "WAVE"."""
    return pcm(16, 1, 8000, 24)[8:]


def waves():
    return {
        "pcm-u8-mono-8k.wav": pcm(8, 1, 8000),
        "pcm-s16-mono-8k.wav": pcm(16, 1, 8000),
        "pcm-s16-stereo-44k.wav": pcm(16, 2, 44100),
        "pcm-s16-mono-48k.wav": pcm(16, 1, 48000),
        "pcm-s24-mono-22k.wav": pcm(24, 1, 22050),
        "pcm-s32-stereo-96k.wav": pcm(32, 2, 96000, 32),
        "pcm-s16-6ch-16k.wav": pcm(16, 6, 16000, 16),
        "float-stereo-48k.wav": float32(2, 48000),
        "alaw.wav": law(6),
        "mulaw.wav": law(7),
        "ms-adpcm-mono.wav": ms_adpcm(1),
        "ms-adpcm-stereo.wav": ms_adpcm(2, block=64),
        "ima-adpcm-mono.wav": ima_adpcm(1),
        "ima-adpcm-stereo.wav": ima_adpcm(2, block=72),
        "extensible-s16.wav": extensible(),
        "list-and-odd-chunk.wav": with_list_and_odd_chunk(),
        "bare-wave.wav": bare_wave(),
    }


def claims(wave, tag, length):
    """The wave with the first `tag` chunk's length field replaced."""
    at = wave.index(tag)
    return wave[:at + 4] + struct.pack("<I", length) + wave[at + 8:]


def wave_regressions():
    """Inputs that SDL's decoder mishandles unless the program guards it."""
    pcm16 = pcm(16, 1, 8000, 32)
    adpcm = bytearray(ms_adpcm(1))
    adpcm[adpcm.index(b"data") + 8] = len(MS_COEFFICIENTS)  # a pair past the table
    slow = pcm(8, 1, 8000, 60)
    slow = slow.replace(struct.pack("<II", 8000, 8000), struct.pack("<II", 1, 1), 1)
    return {
        # SDL allocates the data chunk at its claimed length before reading it.
        "data-claims-4gb.wav": claims(pcm16, b"data", 0xFFFFFFF0),
        # SDL accepts a block's coefficient index equal to the table's length.
        "ms-adpcm-index-past-table.wav": bytes(adpcm),
        # One frame a second: a minute of output from 60 bytes.
        "rate-1hz.wav": slow,
    }


def write(folder, seeds, kind="corpus"):
    path = os.path.join(HERE, kind, folder)
    os.makedirs(path, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(data)
    print(f"{path}: {len(seeds)} files, {sum(map(len, seeds.values()))} bytes")


def main():
    write("picture", pictures(sys.argv[1] if len(sys.argv) > 1 else None))
    write("wave", waves())
    write("wave", wave_regressions(), "regressions")


if __name__ == "__main__":
    main()
