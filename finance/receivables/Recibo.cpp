/*
 * Builds the loose receipt: the mask for the document box, the sentence and the printed page.
 * MontarRecibo lays out one or two identical copies and takes its main text from TextoDoRecibo, so
 * a change to the wording reaches both copies. Nothing here reads or writes the database; all
 * content comes from DadosDoRecibo.
 */
#include "finance/receivables/Recibo.h"

#include "core/report/Report.h"
#include "core/util/Numbers.h"

#include <QFont>

namespace vx::finance {

QString MascaraCpfCnpj(const QString &texto)
{
    QString padrao;
    // The pattern is chosen by the length of the whole text, punctuation included, and not by its
    // number of digits.
    if (texto.size() >= 3 && texto.size() <= 11)
        padrao = QStringLiteral("***.***.***-**");
    else if (texto.size() > 13)
        padrao = QStringLiteral("**.***.***/****-**");
    else
        return texto;
    QString digitos;
    for (const QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString out;
    qsizetype i = 0;
    for (const QChar p : padrao) {
        // Checked before literals too, so no punctuation trails the last digit: "123" stays "123"
        // and "1234" becomes "123.4". Digits beyond the places of the pattern are dropped.
        if (i >= digitos.size())
            break;
        out += p == u'*' ? digitos[i++] : p;
    }
    return out;
}

QString TextoDoRecibo(const DadosDoRecibo &d)
{
    const QString extenso = ValorPorExtenso(d.valor);
    QString texto = d.Tag == DadosDoRecibo::Tipo::Pagamento
                        ? QStringLiteral("Recebi de %1").arg(d.decli.trimmed())
                        : QStringLiteral("Recebemos de %1").arg(d.decli.trimmed());
    if (!d.cnpjcpf.trimmed().isEmpty())
        texto += QStringLiteral(", CNPJ/CPF %1").arg(d.cnpjcpf.trimmed());
    texto += QStringLiteral(", a importância de R$ %1").arg(d.valor.toString(2));
    if (!extenso.isEmpty())
        texto += QStringLiteral(" (%1)").arg(extenso.trimmed());
    // The separator appears only between two filled references: "A" and "B" give "A - B", while
    // "B" alone gives "B". With both blank the whole clause is left out.
    QString referente = d.ref1.trimmed();
    if (!d.ref2.trimmed().isEmpty())
        referente += (referente.isEmpty() ? QString() : QStringLiteral(" - ")) + d.ref2.trimmed();
    if (!referente.isEmpty())
        texto += QStringLiteral(", referente a %1").arg(referente);
    return texto + u'.';
}

std::unique_ptr<report::Report> MontarRecibo(const DadosDoRecibo &d)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(15, 15, 15, 15));
    r->info().title = QStringLiteral("RECIBO");
    QFont titulo(QStringLiteral("Arial"));
    titulo.setPointSize(16);
    titulo.setBold(true);
    QFont corpo(QStringLiteral("Arial"));
    corpo.setPointSize(11);
    const int vias = d.duasVias ? 2 : 1;
    for (int via = 0; via < vias; ++via) {
        // Two bands of 125 take 250 of the 267 that A4 leaves between margins of 15, so both
        // copies fit on one page.
        report::Band &b = r->addBand(report::BandKind::Detail, QStringLiteral("via%1").arg(via + 1), 125);
        b.addLabel({0, 0, 120, 9}, QStringLiteral("RECIBO")).setFont(titulo);
        b.addLabel({120, 0, 60, 9}, QStringLiteral("R$ ") + d.valor.toString(2)).setFont(titulo).setAlignment(Qt::AlignRight);
        b.addMemo({0, 14, 180, 40}, TextoDoRecibo(d)).setFont(corpo).setWordWrap(true);
        // Starts below the memo, which ends at 54. A blank field is skipped without moving y, so
        // the next one closes the gap; with all six filled the block ends at 94, clear of the
        // signature line at 108.
        int y = 58;
        auto linha = [&](const QString &rotulo, const QString &valor) {
            if (valor.trimmed().isEmpty())
                return;
            b.addLabel({0, double(y), 180, 6}, rotulo + valor.trimmed()).setFont(corpo);
            y += 6;
        };
        linha(QStringLiteral("Nome: "), d.nomefor);
        linha(QStringLiteral("Fantasia: "), d.fantfor);
        linha(QStringLiteral("Endereço: "), d.endfor);
        linha(QStringLiteral("Cidade: "), d.cidfor);
        linha(QStringLiteral("CEP: "), d.cepfor);
        linha(QStringLiteral("CNPJ/CPF: "), d.cpffor);
        b.addLine({40, 108}, {140, 108});
        b.addLabel({0, 110, 180, 6}, d.assinante).setFont(corpo).setAlignment(Qt::AlignHCenter).setName(QStringLiteral("QRLabel8"));
    }
    return r;
}

} // namespace vx::finance
