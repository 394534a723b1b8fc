#!/bin/sh
# Rebuilds the city (with TOM), country and NFS-e city tables from the public lists and
# compares them with the files compiled into the program.
set -e
root="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
python3 "$root/scripts/gerar-municipios" "" "" "$out"
python3 "$root/scripts/gerar-paises" "" "$out"
diff -u "$root/core/util/data/municipios.txt" "$out/municipios.txt"
diff -u "$root/core/util/data/estados.txt" "$out/estados.txt"
diff -u "$root/fiscal/nfse/codes/data/paises.txt" "$out/paises.txt"
python3 "$root/scripts/gerar-cidades-nfse" "$out"
diff -u "$root/fiscal/nfse/providers/data/cidades-nfse.ini" "$out/cidades-nfse.ini"
echo "tabelas conferem"
