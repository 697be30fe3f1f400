#!/usr/bin/env python3
"""Writes the heavy files the heavy-document desktop tests open, so none is kept in the repository.

  make_heavy_files.py texts  <folder.quillarborshot>   10,000 text annotations of about 1.4 KB each
  make_heavy_files.py blurs  <folder.quillarborshot>   10,000 blurs over a 12,600 x 12,600 canvas
  make_heavy_files.py png    <file.png> [width height] a picture of 12,600 x 12,600 (158.8 megapixels)

Each is valid: the projects pass every limit of the document format, the picture is a plain RGB PNG.
"""

import json
import os
import struct
import sys
import uuid
import zlib


def identifier(number):
    return str(uuid.UUID(int=number)).upper()


def text_annotation(index):
    words = "A long note on a busy project, written line after line until it fills the box. "
    lines = [f"Note {index}, line {line}: {words}" for line in range(13)]
    return {
        "id": identifier(1_000_000 + index),
        "tool": "text",
        "frame": [[40 + (index % 20) * 600, 40 + (index // 20) * 20], [560, 240]],
        "points": [],
        "color": {"r": 0.1, "g": 0.1, "b": 0.1, "a": 1},
        "lineWidth": 4,
        "fontSize": 14 + index % 5,
        "text": "\n".join(lines),
        "filled": index % 3 == 0,
        "opacity": 1,
        "locked": False,
    }


def blur_annotation(index, side):
    return {
        "id": identifier(2_000_000 + index),
        "tool": "blur",
        "frame": [[0, 0], [side, side]],
        "points": [],
        "color": {"r": 0, "g": 0, "b": 0, "a": 1},
        "lineWidth": 6,
        "fontSize": 18,
        "text": "",
        "filled": False,
        "opacity": 1,
        "locked": False,
    }


def document(canvas, objects):
    return {
        "schemaVersion": 1,
        "id": identifier(1),
        "title": "Heavy project",
        "createdAt": 788_000_000.0,
        "revision": 1,
        "canvasSize": canvas,
        "images": [],
        "objects": objects,
        "background": {
            "kind": "transparent",
            "color": {"r": 0.94, "g": 0.94, "b": 0.96, "a": 1},
            "secondary": {"r": 0.73, "g": 0.8, "b": 0.94, "a": 1},
            "padding": 64,
            "radius": 16,
            "shadow": 0.18,
            "border": 0,
            "aspect": 0,
            "alignmentX": 0.5,
            "alignmentY": 0.5,
        },
        "quarterTurns": 0,
        "flipHorizontal": False,
        "flipVertical": False,
        "isCapture": False,
        "captureTool": "",
        "ocrText": "",
    }


def write_project(folder, value):
    os.makedirs(os.path.join(folder, "Materials"), exist_ok=True)
    with open(os.path.join(folder, "document.json"), "w", encoding="utf-8") as out:
        json.dump(value, out, separators=(",", ":"))


def write_png(path, width, height):
    """RGB, eight bits, a soft pattern that compresses well but is no single colour."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    pattern = bytes((x * 7) & 0xFF for x in range(256)) * 3
    row_bytes = width * 3
    compressor = zlib.compressobj(1)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        pending = []
        for y in range(height):
            offset = (y * 3) % len(pattern)
            line = (pattern * (row_bytes // len(pattern) + 2))[offset : offset + row_bytes]
            pending.append(b"\x00" + line)
            if len(pending) == 256 or y == height - 1:
                data = compressor.compress(b"".join(pending))
                pending = []
                if data:
                    out.write(chunk(b"IDAT", data))
        out.write(chunk(b"IDAT", compressor.flush()))
        out.write(chunk(b"IEND", b""))


def main(arguments):
    if len(arguments) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    kind, destination = arguments[0], arguments[1]
    if kind == "texts":
        write_project(destination, document([12_040, 10_300], [text_annotation(i) for i in range(10_000)]))
    elif kind == "blurs":
        side = 12_600
        write_project(destination, document([side, side], [blur_annotation(i, side) for i in range(10_000)]))
    elif kind == "png":
        width, height = (int(arguments[2]), int(arguments[3])) if len(arguments) == 4 else (12_600, 12_600)
        write_png(destination, width, height)
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
