/*
 * Turns a text file of suggested items, one per line in fixed columns, into records, and supplies
 * the steps around bringing them into an order: checking the product, letting it in once per pass
 * and deleting the file. A malformed line stops the read with an Error, while a file that cannot
 * be opened gives an empty list.
 */
#include "sales/orders/entry/SugestoesDoPedido.h"

#include "core/db/Session.h"
#include "core/util/Error.h"

#include <QFile>
#include <QStringDecoder>

namespace vx::sales::pedidos {

using namespace Qt::StringLiterals;

namespace {

// Characters `inicio` (from 1) to `fim` of the line, as far as it goes.
QString campo(const QString &linha, int inicio, int fim)
{
    // Columns count from 1 and mid() from 0: 10 to 12 becomes mid(9, 3). Past the line's end it
    // gives an empty text, which an optional field reads as 0.
    return linha.mid(inicio - 1, fim - inicio + 1).trimmed();
}

int inteiro(const QString &linha, int inicio, int fim, const char *nome, bool obrigatorio)
{
    const QString t = campo(linha, inicio, fim);
    if (t.isEmpty() && !obrigatorio)
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 0)
        throw Error(u"Linha de sugestão inválida (%1 \"%2\"): %3"_s.arg(QLatin1String(nome), t, linha.trimmed()));
    return n;
}

} // namespace

ItemSugerido LerLinhaDaSugestao(const QString &linha)
{
    ItemSugerido i;
    i.cditem = inteiro(linha, 1, 8, "código", true);
    i.empresa = inteiro(linha, 10, 12, "empresa", true);
    const std::optional<Decimal> q = LerNumeroDigitado(campo(linha, 14, 22));
    if (!q)
        throw Error(u"Linha de sugestão inválida (quantidade \"%1\"): %2"_s.arg(campo(linha, 14, 22), linha.trimmed()));
    i.qtde = *q;
    i.nrlista = inteiro(linha, 24, 29, "lista", false);
    i.emplista = inteiro(linha, 31, 33, "empresa da lista", false);
    return i;
}

QList<ItemSugerido> LerSugestoes(const QString &caminho, QList<ItemSugerido> *lidos)
{
    QList<ItemSugerido> r;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QStringDecoder dec("windows-1252");
    const QString tudo = dec.decode(f.readAll());
    for (QString linha : tudo.split(u'\n')) {
        linha.remove(u'\r');
        if (linha.trimmed().isEmpty())
            continue;
        r << LerLinhaDaSugestao(linha);
        // Copied after each line because an Error from the next one discards r: if the third line
        // is bad, the caller still holds two.
        if (lidos)
            *lidos = r;
    }
    return r;
}

bool ProdutoDaSugestaoExiste(Session &session, const ItemSugerido &s)
{
    return session.scalar(u"SELECT COUNT(*) FROM t_itens WHERE cditem = ? AND cdemp = ?"_s, {s.cditem, s.empresa})
               .toInt() > 0;
}

void ApagarSugestoes(const QString &caminho)
{
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        throw Error(u"Não foi possível apagar %1."_s.arg(caminho));
}

bool PassagemDasSugestoes::primeiraVez(const ItemSugerido &s)
{
    // The set's insert does not tell whether the pair was new, so its size before and after does.
    const qsizetype antes = m_tomados.size();
    m_tomados.insert({s.cditem, s.empresa});
    return m_tomados.size() != antes;
}

} // namespace vx::sales::pedidos
