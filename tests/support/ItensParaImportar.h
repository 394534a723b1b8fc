#pragma once

#include <QFile>
#include <QString>

namespace vx::test {

// An items file of the register import's layout (";"-separated, a title
// line, 13 columns) with `quantos` products from the `primeiro`-th: product n
// has old code n + 5000000,
// barcode 7890000000000 + n, a description whose first word is one of a few
// dozen (as a shop's are: many products share it) in no particular order,
// price 9,90. False when the file cannot be written.
inline bool EscreverItensParaImportar(const QString &caminho, int quantos, int primeiro = 1)
{
    static const char *const palavras[] = {
        "ARROZ", "FEIJAO", "ACUCAR", "CAFE", "LEITE", "OLEO", "SABAO", "DETERGENTE", "BISCOITO", "MACARRAO",
        "FARINHA", "SAL", "MOLHO", "SUCO", "REFRIGERANTE", "AGUA", "CERVEJA", "VINHO", "QUEIJO", "PRESUNTO",
        "IOGURTE", "MANTEIGA", "MARGARINA", "PAO", "BOLO", "CHOCOLATE", "BALA", "SHAMPOO", "CONDICIONADOR",
        "SABONETE", "CREME", "ESCOVA", "PAPEL", "GUARDANAPO", "ESPONJA", "VASSOURA", "PILHA", "LAMPADA",
        "PARAFUSO", "PREGO",
    };
    constexpr int n = int(sizeof palavras / sizeof *palavras);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("Codigo;Barras;Descricao;Fabricante;Obs;Marca;Peso;Unidade;Preco;Fornecedor;NCM;CEST;Grupo\n");
    QByteArray bloco;
    for (int i = primeiro; i < primeiro + quantos; ++i) {
        // A multiplicative hash spreads the first words over the file.
        const char *palavra = palavras[(quint32(i) * 2654435761u >> 16) % n];
        bloco += QByteArray::number(i + 5000000) + ';' + QByteArray::number(7890000000000LL + i) + ';' + palavra +
                 " TIPO " + QByteArray::number(i % 7) + ' ' + QByteArray::number(i) + ";FAB" + QByteArray::number(i) +
                 ";;MARCA " + QByteArray::number(i % 37) + ";0,500;UN;9,90;;22021000;;GERAL\n";
        if (bloco.size() > (1 << 20)) {
            if (f.write(bloco) != bloco.size())
                return false;
            bloco.clear();
        }
    }
    return f.write(bloco) == bloco.size() && f.flush();
}

} // namespace vx::test
