#!/bin/sh
# Every DANFSe the layout tests leave behind is a PDF that poppler reads, on
# A4 pages, whose text holds the note's caption.
set -e
dir="$1"
n=0
for pdf in "$dir"/danfse-*.pdf; do
  [ -e "$pdf" ] || { echo "nenhum DANFSe em $dir"; exit 1; }
  info=$(pdfinfo "$pdf")
  echo "$info" | grep -q "Page size:.*(A4)" || { echo "não é A4: $pdf"; exit 1; }
  pdftotext "$pdf" - | grep -Eq "NFS-e|NFSe|Nota Fiscal" || { echo "sem o título da nota: $pdf"; exit 1; }
  n=$((n + 1))
done
echo "$n DANFSe conferidos"
