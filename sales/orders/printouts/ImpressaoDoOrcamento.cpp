/*
 * Prints a recorded quotation as text, in a 40-column layout marked up with tags or an 80-column
 * one with printer control codes. Both follow the same path: LerOrcamento gathers the quotation
 * and its related rows, a Linhas function turns them into lines without touching the database, and
 * the imp function passes these to the dialog callback. The price rule is shared by the two
 * layouts, while the totals printed are the recorded ones and not sums of the item rows.
 */
#include "sales/orders/printouts/ImpressaoDoOrcamento.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "sales/orders/printouts/Cabecalhos.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

namespace vx::sales::impressos {

namespace {

// With priced raw materials the composite's price lies in them.
Currency precoMostrado(const OrcamentoGravado &o, const Registro &item)
{
    // Both flags come from the quotation's own company row, not from the print settings passed to
    // the layouts.
    const bool comPreco = o.empresa.sim("IMPMPNOPV") && o.empresa.sim("VERPRCMP");
    // With the flags on, rows marked MP show their price and the others zero; with either one off
    // it is the reverse.
    return item.sim("MP") == comPreco ? item.m("PRECO") : Currency();
}

// The width a wrapped line of the long observations keeps on the paper.
constexpr int LarguraDaObservacao40 = 60;
// In the 80-column layout this wraps the notes of each item; the 40-column width serves the
// quotation's own long observation.
constexpr int LarguraDaObservacao80 = 60;

} // namespace

OrcamentoGravado LerOrcamento(Session &s, qint64 cdorc)
{
    OrcamentoGravado o;
    // Read first, because the keys of the company, customer, seller and payment rows come from it.
    o.orcamento = lerRegistro(s, QStringLiteral("SELECT * FROM T_ORC WHERE CDORC = ?"), {cdorc});
    // Only a missing quotation stops the printing here; the related rows are not checked.
    if (!o.orcamento.existe())
        throw Error(QStringLiteral("O orçamento %1 não foi encontrado.").arg(cdorc));
    o.empresa = lerRegistro(s, QStringLiteral("SELECT * FROM T_EMP WHERE CDEMP = ?"), {o.orcamento.i("CDEMP")});
    o.cliente = lerRegistro(s, QStringLiteral("SELECT * FROM T_CLI WHERE CDCLI = ?"), {o.orcamento.i("CDCLI")});
    o.vendedor = lerRegistro(s, QStringLiteral("SELECT * FROM T_VENDE WHERE CDVEN = ?"), {o.orcamento.i("CDVEN")});
    o.forma = lerRegistro(s, QStringLiteral("SELECT * FROM T_FPGTO WHERE CDFPG = ?"), {o.orcamento.i("FPG")});
    o.tipo = lerRegistro(s, QStringLiteral("SELECT * FROM T_TPGTO WHERE CDTPG = ?"), {o.orcamento.i("TPG")});
    // SEQ fixes the order of the items on the paper.
    o.itens = lerRegistros(s, QStringLiteral("SELECT * FROM T_ITORC WHERE CDORC = ? ORDER BY SEQ"), {cdorc});
    return o;
}

QStringList LinhasDoOrcamento40(const OrcamentoGravado &o, const AmbienteDeImpressao &a)
{
    const Registro &q = o.orcamento, &e = o.empresa, &c = o.cliente;
    // Applied after the padding, so that the tags don't count towards the width. A line of two
    // halves is 31 + 33 = 64 characters inside the tags.
    const auto T = [](const QString &x) { return condensadoNegrito(x); };
    const auto centrado = [&](const QString &x) { return T(centro(x, 63)); };
    const QString regra = QStringLiteral("<c><n></linha_simples></N></c>");
    QStringList l;
    l << QStringLiteral("</zera>") << centrado(QStringLiteral("----------------- O R C A M E N T O -----------------"))
      << QStringLiteral(" ") << centrado(e.t("FANTEMP"))
      << centrado(e.t("ENDEMP") + QStringLiteral(", ") + e.t("NUMEMP") + QStringLiteral(" - ") + e.t("BAIEMP"))
      << centrado(e.t("CIDEMP") + u'/' + e.t("ESTEMP"))
      << centrado(QStringLiteral("TELEFONE: (") + e.t("DDDEMP") + u')' + fone(e.bruto("FONEMP"))) << QStringLiteral(" ")
      << regra
      << T(esq(QStringLiteral("ORCAMENTO: ") + zeros(q.i("CDORC"), 6), 31)
           + dir(QStringLiteral("EMITIDO EM:") + dataCurta(q.d("DATA").date()), 33))
      << regra
      << T(esq(QStringLiteral("CLIENTE: ") + (QString::number(c.i("CDCLI")) + u'-' + c.bruto("DECLI")).left(50), 64))
      << T(esq(QStringLiteral("OBS: ") + q.bruto("OBS").left(50), 64))
      << T(esq(QStringLiteral("Fone: ") + c.t("FONECLI"), 64)) << regra
      << T(esq(QStringLiteral("PAGTO: ") + o.forma.t("DEFPG"), 31)
           + dir(QStringLiteral("CONSULTOR: ") + o.vendedor.t("DEVEN").left(12), 33))
      << T(esq(QString(7, u' ') + o.tipo.t("DETPG"), 31)
           + dir(QStringLiteral("     FONE: ") + o.vendedor.t("RAMAL").left(12), 33))
      << regra
      << T(esq(QStringLiteral("CODIGO  DESCRICAO"), 31) + dir(QStringLiteral("QTDE   UN   PRECO   TOTAL"), 33)) << regra;
    for (const Registro &i : o.itens) {
        const QString desc = i.bruto("DEITEM");
        // Seven digits, a blank and 40 letters make 48, within the 49 columns kept for them.
        l << T(esq(zeros(i.i("CDITEM"), 7) + u' ' + desc.left(40), 49));
        // A longer description goes on in a second line, indented by the 8 columns of code and
        // blank so that it starts under the first part.
        if (desc.size() > 40)
            l << T(esq(QString(8, u' ') + trecho(desc, 41, 80), 49));
        const Currency preco = precoMostrado(o, i);
        // The columns take 11 + 6 + 4 + 9 + 4 + 14 = 48 characters, set against the right edge of
        // the 64. The total uses the price shown, so a row with a hidden price also shows a zero
        // total.
        l << T(dir(dir(quantidade(i.m("QTDE")), 11) + dir(i.bruto("UND"), 6) + dir(QStringLiteral("X"), 4)
                       + dir(dinheiro(preco), 9) + dir(QStringLiteral("="), 4) + dir(dinheiro(preco * i.m("QTDE")), 14),
                   64));
    }
    // TOTAL is stored with the discount already taken off, so the products' total adds it back:
    // 90.00 and a discount of 10.00 print as 100.00, 10.00 and 90.00.
    l << regra << T(dir(QStringLiteral("TOTAL DOS PRODUTOS --> ") + dinheiro(q.m("TOTAL") + q.m("DESCONTO")), 64))
      << T(dir(QStringLiteral("DESCONTO --> ") + dinheiro(Arredonda(q.m("DESCONTO"), 3)), 64))
      << T(dir(QStringLiteral("----------------"), 64)) << T(dir(QStringLiteral("TOTAL --> ") + dinheiro(q.m("TOTAL")), 64))
      << QString() << QString() << centrado(QStringLiteral("*****   .:: Sistema Vendrix ::.   *******")) << QString()
      << QString() << centrado(QStringLiteral("SOMENTE ORCAMENTO - NAO E DOC FISCAL"));
    for (int k = 0; k < 5; ++k)
        l << QString();
    const QStringList observacao = quebrarTexto(q.t("OBSLONGORC"), LarguraDaObservacao40);
    // The date and the customer's signature line belong to this block, so a quotation without a
    // long observation prints neither.
    if (!observacao.isEmpty()) {
        l << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("<c><n>OBSERVACOES: </N></c>")
          << QStringLiteral("<c></fn><n></linha_simples></N></c>");
        for (const QString &linha : observacao)
            l << T(linha);
        // This is the day of printing; the heading shows the quotation's own date.
        l << QString() << QString() << T(QStringLiteral("EM: ") + dataCurta(a.agora.date())) << QString()
          << T(dir(QStringLiteral("ASS. CLIENTE:_________________________"), 64)) << QString() << QString() << QString();
    }
    l << QString() << QString() << QString();
    return l;
}

QStringList LinhasDoOrcamento80(const OrcamentoGravado &o, const AmbienteDeImpressao &a)
{
    const Registro &q = o.orcamento, &e = o.empresa, &c = o.cliente;
    QStringList l;
    // Here the styles are control codes: lines of up to 80 columns follow DC2, wider ones follow
    // SI. The rules around the column heading end with SI so that the line after them is
    // condensed.
    l << ESC + u'E'
      << DC2 + esq(e.bruto("FANTEMP") + QStringLiteral(" FONE: ") + e.bruto("FONEMP"), 52)
             + QStringLiteral("          DATA: ") + dataCurta(q.d("DATA").date())
      << QString(80, u'-') << SI + QString(112, u' ') + QStringLiteral(".:: ") + a.nomeDoSistema + QStringLiteral(" ::.") + DC2
      << SO + QStringLiteral("ORCAMENTO: ") + zeros(q.i("CDORC"), 6) << DC2 + u' '
      << QStringLiteral("CLIENTE  : ") + esq((QString::number(c.i("CDCLI")) + u'-' + c.bruto("DECLI")).left(40), 46)
             + QStringLiteral("CONSULTOR: ") + o.vendedor.bruto("DEVEN").left(13)
      << QStringLiteral("OBS: ") + esq(q.bruto("OBS").left(40), 53) + QStringLiteral("CELULAR: ") + o.vendedor.bruto("RAMAL")
      << QStringLiteral("Att.: ") + c.bruto("RESPCLI")
      << QStringLiteral("Fone: ") + c.bruto("FONECLI") + QString(13, u' ') + QStringLiteral("Fax: ") + c.bruto("FAXCLI")
      << QString(67, u' ') + trecho(o.forma.bruto("DEFPG"), 6, 18)
      << QString(67, u' ') + trecho(o.tipo.bruto("DETPG"), 5, 17).trimmed() << DC2 + QString(80, u'-') + SI
      << SI + cabecalhos::TitulosOrcamento80 << DC2 + QString(80, u'-') + SI;
    for (const Registro &i : o.itens) {
        const Currency preco = precoMostrado(o, i);
        // A row takes 130 characters, from the 7 digits of the code to the 13 columns of the
        // total, and depends on the SI that ended the rule above.
        l << zeros(i.i("CDITEM"), 7) + dir(quantidade(i.m("QTDE")), 8) + QStringLiteral("  ") + esq(i.bruto("UND"), 4)
                 + esq(i.bruto("DEITEM"), 56) + dir(quantidade(Arredonda(i.m("QTDE") * i.m("PESOBR"), 2)), 12) + u' '
                 + esq(i.bruto("MARCA").left(15), 16) + dir(dinheiro(preco), 10) + u' '
                 + dir(dinheiro(preco * i.m("QTDE")), 13);
        const QString serie = i.t("NUMSERIE");
        // With itemComplemento() a "-" means no serial number; without it an empty text does. A
        // printed number is followed by a line with one blank.
        if (a.itemComplemento() ? serie != u"-" : !serie.isEmpty())
            l << QString(21, u' ') + serie << QStringLiteral(" ");
        const QStringList obs =
            quebrarTexto((i.bruto("OBS") + u' ' + i.bruto("OBS2")).trimmed(), LarguraDaObservacao80);
        if (!obs.isEmpty())
            l << QStringLiteral("OBS.: ") << obs << QString();
    }
    // Back to normal width: 53 blanks and 27 dashes fill the 80 columns, as do the 70-character
    // captions with their 10-column amounts.
    l << DC2 + QString(53, u' ') + QString(27, u'-')
      << cabecalhos::SubTotalOrcamento80 + dir(dinheiro(q.m("TOTAL") + q.m("DESCONTO")), 10)
      << cabecalhos::DescontoOrcamento80 + dir(dinheiro(Arredonda(q.m("DESCONTO"), 3)), 10)
      << cabecalhos::TotalOrcamento80 + dir(dinheiro(q.m("TOTAL")), 10) << QString()
      << SO + QStringLiteral("SOMENTE ORCAMENTO - NAO E DOC FISCAL") << DC2;
    // These blank lines close the text; no form feed is sent.
    for (int k = 0; k < 16; ++k)
        l << QString();
    return l;
}

// The unnamed int is ignored and the dialog's answer is not used, so nothing is recorded about the
// printing. An unknown quotation throws before the dialog is called.
void impOrc40Cols(Session &s, const AmbienteDeImpressao &a, qint64 Orcamento, int, const Destinos &d)
{
    d.dialogo(LinhasDoOrcamento40(LerOrcamento(s, Orcamento), a), QStringLiteral("Orçamento Nº %1").arg(Orcamento));
}

void impOrc80Cols(Session &s, const AmbienteDeImpressao &a, qint64 Orcamento, int, const Destinos &d)
{
    // The lines are complete before the dialog gets them, so a failed read never leaves a partial
    // printout.
    d.dialogo(LinhasDoOrcamento80(LerOrcamento(s, Orcamento), a), QStringLiteral("Orçamento Nº %1").arg(Orcamento));
}

} // namespace vx::sales::impressos
