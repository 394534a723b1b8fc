/*
 * Builds the fixed-width items file for a scale, one line per product. Each row is checked and
 * turned into padded fields, the lines are joined in memory, and the disk is touched after the
 * last row has passed.
 */
#include "devices/scale/ArquivoItensMGV.h"

#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "devices/escpos/CodePages.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vx::devices {

namespace {

// Pads with zeros but never shortens: 7 in six digits gives "000007", while a longer number would
// widen the line, so callers check the range first.
QByteArray numero(qint64 v, int digitos)
{
    return QByteArray::number(v).rightJustified(digitos, '0');
}

QByteArray texto(const QString &t, int largura)
{
    // The scale reads fixed positions: one byte per character, so letters
    // the code page lacks must not widen the field.
    QByteArray b = TextoAnsi(t.trimmed().left(largura));
    // Without the unsigned cast, accented letters would be negative where char is signed and turn
    // into spaces.
    for (char &c : b)
        if (quint8(c) < 32)
            c = ' ';
    return b.left(largura).leftJustified(largura, ' ');
}

[[noreturn]] void recusar(const ItemMGV &item, const QString &motivo)
{
    // Both texts go in through one arg call, so a "%3" inside a description is not taken for a
    // placeholder.
    throw Error(u"Produto %1 (%2): %3"_s.arg(item.Codigo).arg(item.Descricao.trimmed(), motivo));
}

} // namespace

QByteArray LinhaItensMGV(const ItemMGV &item)
{
    if (item.Codigo < 0 || item.Codigo > 999999)
        recusar(item, u"o código deve ser de 0 a 999999."_s);
    // Cents exact: the price is kept in ten-thousandths; halves of a cent
    // go away from zero, as money is rounded everywhere else.
    const qint64 centavos = (item.Preco.raw() + 50) / 100;
    // The sign is tested on the raw value because -20 would round to 0 centavos and pass.
    if (item.Preco.raw() < 0 || centavos > 999999)
        recusar(item, u"o preço deve ser de 0,00 a 9999,99."_s);
    int validade = 0;
    if (!item.Validade.trimmed().isEmpty()) {
        bool ok = false;
        validade = item.Validade.trimmed().toInt(&ok);
        if (!ok || validade < 0 || validade > 999)
            recusar(item, u"a validade deve ser de 0 a 999 dias."_s);
    }
    const QByteArray grupo = numero(item.Grupo, 3);
    const bool pesado = item.UND.trimmed().toUpper().startsWith(u"KG"_s);
    // Widths are 2+1+6+6+3+42+2+6 = 68. The group drops the first of its three digits, so 12 goes
    // as "12" and 105 as "05".
    return grupo.mid(1, 2) + (pesado ? "0" : "1") + numero(item.Codigo, 6) + numero(centavos, 6)
        + numero(validade, 3) + texto(item.Descricao, 42) + texto(item.UND, 2) + "000000";
}

void GerarArquivoItensMGV(const QList<ItemMGV> &itens, const QString &arquivo)
{
    if (itens.isEmpty())
        throw Error(u"Não há itens para gerar o arquivo."_s);
    QByteArray tudo;
    for (const ItemMGV &item : itens)
        tudo += LinhaItensMGV(item) + "\r\n";
    // QSaveFile writes to a temporary file that replaces the target at commit; leaving earlier
    // discards it.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(tudo) != tudo.size() || !f.commit())
        throw Error(u"não foi possível gravar %1: %2"_s.arg(arquivo, f.errorString()));
}

QString CaminhoItensMGV()
{
    return VendrixHome::file(QString::fromUtf16(ItensMGV::NomeDoArquivo));
}

} // namespace vx::devices
