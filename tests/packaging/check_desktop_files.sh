#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass the freedesktop.org validators.
set -euo pipefail
packaging=$1
for tool in desktop-file-validate appstreamcli; do
    if ! command -v $tool >/dev/null; then
        echo "$tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done
desktop-file-validate "$packaging/com.brenlow.quentapro.desktop"
appstreamcli validate --no-net --pedantic "$packaging/com.brenlow.quentapro.metainfo.xml"
# The entry opens plan files and starts the planner with the file.
grep -qx 'MimeType=application/x-quenta-plan;application/x-quenta-plan-extended;' "$packaging/com.brenlow.quentapro.desktop"
grep -qx 'Exec=tavixplan %f' "$packaging/com.brenlow.quentapro.desktop"
# The screenshots the metainfo lists are the pictures in packaging/screenshots, at the sizes it
# states; the first is the default one.
python3 - "$packaging" <<'EOF'
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

folder = Path(sys.argv[1])
metainfo = ET.parse(folder / "com.brenlow.quentapro.metainfo.xml").getroot()
shots = metainfo.findall("screenshots/screenshot")
if not shots or shots[0].get("type") != "default":
    sys.exit("metainfo: the first screenshot must be the default one")
listed = set()
for shot in shots:
    image = shot.find("image")
    name = image.text.strip().rsplit("/", 1)[-1]
    png = folder / "screenshots" / name
    if not png.is_file():
        sys.exit(f"metainfo lists {name}, which is not in packaging/screenshots")
    width, height = struct.unpack(">II", png.read_bytes()[16:24])
    stated = (int(image.get("width", 0)), int(image.get("height", 0)))
    if (width, height) != stated:
        sys.exit(f"{name} is {width}x{height}; the metainfo says {stated[0]}x{stated[1]}")
    if not (shot.findtext("caption") or "").strip():
        sys.exit(f"{name} has no caption")
    listed.add(name)
unlisted = sorted(p.name for p in (folder / "screenshots").glob("*.png") if p.name not in listed)
if unlisted:
    sys.exit("not listed in the metainfo: " + ", ".join(unlisted))
EOF
echo "desktop files: valid"
