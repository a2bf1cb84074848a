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
grep -qx 'MimeType=application/x-quenta-plan;' "$packaging/com.brenlow.quentapro.desktop"
grep -qx 'Exec=tavixplan %f' "$packaging/com.brenlow.quentapro.desktop"
echo "desktop files: valid"
