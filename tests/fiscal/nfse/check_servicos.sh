#!/bin/sh
# Rebuilds the services and NBS tables from the published national lists,
# compares them with the files compiled into the program and checks rows the
# readers rely on.
set -e
root="$1"; out="$2"
rm -rf "$out"; mkdir -p "$out"
python3 "$root/scripts/gerar-servicos-nfse" "$out" >/dev/null
diff -u "$root/fiscal/nfse/core/data/servicos-nfse.ini" "$out/servicos-nfse.ini"
diff -u "$root/fiscal/nfse/core/data/nbs-nfse.ini" "$out/nbs-nfse.ini"
python3 - "$out/servicos-nfse.ini" "$out/nbs-nfse.ini" <<'PY'
import sys
def ler(nome):
    secoes, atual = {}, None
    for linha in open(nome, encoding='utf-8'):
        linha = linha.rstrip('\n')
        if linha.startswith(';') or not linha:
            continue
        if linha.startswith('['):
            atual = linha[1:-1]; secoes[atual] = None
        else:
            chave, _, valor = linha.partition('=')
            assert chave == 'Descricao', linha
            secoes[atual] = valor
    return secoes
s = ler(sys.argv[1]); n = ler(sys.argv[2])
quatro = [c for c in s if len(c) == 4]; seis = [c for c in s if len(c) == 6]
assert len(seis) == 335, len(seis)
assert len(quatro) == 201, len(quatro)
assert list(s)[:len(quatro)] == quatro, 'the four-digit block comes first'
assert s['0101'] == 'Analise e desenvolvimento de sistemas.', s['0101']
assert s['0102'] == 'Programacao.', s['0102']
assert s['010101'] == 'Análise e desenvolvimento de sistemas.', s['010101']
assert all(all(ord(ch) < 128 for ch in s[c]) for c in quatro), 'four-digit texts carry no accents'
assert all(c[:4] in s for c in seis), 'every national code has its sub-item'
assert all(v for v in s.values()) and all(v for v in n.values()), 'no empty description'
assert n['101011100'] == 'Serviços de construção de edificações residenciais de um e dois pavimentos', n['101011100']
PY
echo "tabelas de serviços conferem"
