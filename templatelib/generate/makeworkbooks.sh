#!/bin/sh
# Converts the two workbook templates (blocks/*.fods) into the Excel 97-2003 files the library carries.
# Needs LibreOffice Calc (apt-get install --no-install-recommends libreoffice-calc); the program's build does not.
#   templatelib/generate/makeworkbooks.sh
# First the logo's bytes in every <office:binary-data> of the sources are replaced with blocks/logo.png
# (drawn by generate/pictures), so the sources stay self-contained and a changed logo reaches both workbooks.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
blocks=$(cd "$here/../blocks" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

logo=$(base64 -w 76 "$blocks/logo.png")
for name in ${WORKBOOKS:-dailyreport orderreview}; do
    LOGO="$logo" perl -0pi -e 's{(<office:binary-data>).*?(</office:binary-data>)}{$1\n$ENV{LOGO}\n$2}gs' \
        "$blocks/$name.fods"
    # A private profile, so a running office or the user's settings play no part.
    soffice --headless --invisible --nologo --norestore --nolockcheck \
        "-env:UserInstallation=file://$work/profile" \
        --convert-to xls:"MS Excel 97" --outdir "$work" "$blocks/$name.fods" >"$work/log" 2>&1 || {
        cat "$work/log" >&2
        exit 1
    }
    test -s "$work/$name.xls" || { echo "makeworkbooks: $name.xls was not written" >&2; cat "$work/log" >&2; exit 1; }
    cp "$work/$name.xls" "$blocks/$name.xls"
    echo "blocks/$name.xls: $(wc -c <"$blocks/$name.xls") bytes"
done
