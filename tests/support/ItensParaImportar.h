#pragma once

#include <QFile>
#include <QString>

namespace vx::test {

// The first words of the products' descriptions: a few dozen, as a shop's
// are (many products share one).
inline constexpr const char *PalavrasDosItens[] = {
    "ARROZ", "FEIJAO", "ACUCAR", "CAFE", "LEITE", "OLEO", "SABAO", "DETERGENTE", "BISCOITO", "MACARRAO",
    "FARINHA", "SAL", "MOLHO", "SUCO", "REFRIGERANTE", "AGUA", "CERVEJA", "VINHO", "QUEIJO", "PRESUNTO",
    "IOGURTE", "MANTEIGA", "MARGARINA", "PAO", "BOLO", "CHOCOLATE", "BALA", "SHAMPOO", "CONDICIONADOR",
    "SABONETE", "CREME", "ESCOVA", "PAPEL", "GUARDANAPO", "ESPONJA", "VASSOURA", "PILHA", "LAMPADA",
    "PARAFUSO", "PREGO",
};
inline constexpr int QuantasPalavrasDosItens = int(sizeof PalavrasDosItens / sizeof *PalavrasDosItens);

// The first word of product i: a multiplicative hash spreads the words over
// the file, in no particular order.
inline int PalavraDoItem(int i)
{
    return int((quint32(i) * 2654435761u >> 16) % QuantasPalavrasDosItens);
}

// The first word and the whole description of product n as SQL expressions
// over its number `n` (an integer expression, on both engines): what the
// import stores for line n, for a seed that writes the rest of a shop as
// copies of one imported line.
inline QString PalavraDoItemEmSql(const QString &n)
{
    QString caso = QStringLiteral("CASE ((%1) * 2654435761 % 4294967296) / 65536 % %2").arg(n).arg(QuantasPalavrasDosItens);
    for (int k = 0; k < QuantasPalavrasDosItens; ++k)
        caso += QStringLiteral(" WHEN %1 THEN '%2'").arg(k).arg(QLatin1String(PalavrasDosItens[k]));
    return caso + QStringLiteral(" END");
}
inline QString DescricaoDoItemEmSql(const QString &n)
{
    return QStringLiteral("%2 || ' TIPO ' || CAST((%1) % 7 AS VARCHAR(12)) || ' ' || CAST(%1 AS VARCHAR(12))")
        .arg(n, PalavraDoItemEmSql(n));
}

// An items file of the register import's layout (";"-separated, a title
// line, 13 columns) with `quantos` products from the `primeiro`-th: product n
// has old code n + 5000000, barcode 7890000000000 + n, a description whose
// first word is PalavraDoItem(n), maker's code "FAB" n, brand "MARCA" n mod 37,
// price 9,90. False when the file cannot be written.
inline bool EscreverItensParaImportar(const QString &caminho, int quantos, int primeiro = 1)
{
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("Codigo;Barras;Descricao;Fabricante;Obs;Marca;Peso;Unidade;Preco;Fornecedor;NCM;CEST;Grupo\n");
    QByteArray bloco;
    for (int i = primeiro; i < primeiro + quantos; ++i) {
        const char *palavra = PalavrasDosItens[PalavraDoItem(i)];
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
