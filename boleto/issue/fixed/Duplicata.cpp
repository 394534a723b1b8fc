/*
 * Reads one open title with its company and payer from the database and lays it out as a one-page
 * A4 duplicata. LerDuplicata fills a plain DadosDaDuplicata, and DocumentoDaDuplicata draws from
 * that struct and the logo file it names, so drawing needs no Session. The other two functions
 * keep and restore a title's VALTIT around an edit: ValorGuardadoDoTitulo has to run before the
 * new value is written, and its result is what DevolverValorDoTitulo puts back. A title that
 * cannot be read or updated is reported by an Error carrying its AUTOCOD.
 */
#include "boleto/issue/fixed/Duplicata.h"

#include "core/db/Session.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "core/util/Numbers.h"
#include "core/util/VendrixHome.h"

#include <QFileInfo>
#include <QImage>

using namespace Qt::StringLiterals;

namespace vx::boleto::fixo {

namespace {

// The index is the column's position in the SELECT, so the column list and the calls must change
// together. A NULL column comes out as an empty string.
QString txt(const QSqlQuery &q, int i) { return q.value(i).toString().trimmed(); }

QFont fonte(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

} // namespace

// A missing company row is tolerated and leaves its fields empty, while a missing title throws.
DadosDaDuplicata LerDuplicata(Session &session, int autocod, int cdemp)
{
    DadosDaDuplicata d;
    QSqlQuery e = session.exec(u"SELECT DEEMP, ENDEMP, BAIEMP, NUMEMP, CIDEMP, ESTEMP, CNPJEMP, IEEMP, LOCALLOGO FROM T_EMP "
                               "WHERE CDEMP = ?"_s,
                               {cdemp});
    if (e.next()) {
        d.deemp = txt(e, 0);
        // ENDEMP, BAIEMP and NUMEMP are joined in that order: "Rua A", "Centro" and "10" give "Rua
        // A - Centro - 10". The dashes stay even when a part is empty.
        d.endereco = txt(e, 1) + u" - "_s + txt(e, 2) + u" - "_s + txt(e, 3);
        d.cidade = u"Município: "_s + txt(e, 4) + u"   -   Estado: "_s + txt(e, 5);
        d.cnpj = u"Inscrição C.N.P.J.(M.F) "_s + txt(e, 6);
        d.ie = u"Inscrição Estadual NL "_s + txt(e, 7);
        d.logo = txt(e, 8);
    }
    e.finish();
    // The LEFT JOIN keeps a title whose customer row is gone; its payer columns are then NULL and
    // print empty. The customer is matched on code and company together.
    QSqlQuery q = session.exec(u"SELECT r.DTREG, r.VENTIT, r.VALTIT, r.JURDIA, r.NUMNF, r.SEQTIT, r.NRVEN, r.CODCLI, r.OBSTIT, "
                               "c.DECLI, c.ENDCOB, c.CIDCOB, c.ESTCOB, c.CEPCOB, c.CNPJ_CPFCLI, c.INSC_RGCLI "
                               "FROM T_REC r LEFT JOIN T_CLI c ON c.CDCLI = r.CODCLI AND c.CDEMP = r.EMPCLI "
                               "WHERE r.AUTOCOD = ? AND r.STATIT = 'A'"_s,
                               {autocod});
    // STATIT = 'A' sits in the WHERE, so a title that does not exist and one no longer open end in
    // the same error.
    if (!q.next())
        throw Error(u"O título %1 não está em aberto: não há duplicata para imprimir."_s.arg(autocod));
    d.emissao = q.value(0).toDate();
    d.vencimento = q.value(1).toDate();
    d.valor = Currency::fromVariant(q.value(2));
    d.jurosDia = Currency::fromVariant(q.value(3));
    d.numnf = txt(q, 4);
    d.seqtit = txt(q, 5);
    d.nrven = txt(q, 6);
    d.codcli = txt(q, 7);
    d.obstit = txt(q, 8);
    d.decli = txt(q, 9);
    d.endcob = txt(q, 10);
    d.cidcob = txt(q, 11);
    d.estcob = txt(q, 12);
    d.cepcob = txt(q, 13);
    d.documento = txt(q, 14);
    d.inscricao = txt(q, 15);
    return d;
}

Currency ValorGuardadoDoTitulo(Session &session, int autocod)
{
    QSqlQuery q = session.exec(u"SELECT VALTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod});
    // Throwing here keeps a missing title from passing for one worth zero, which the caller could
    // later write back.
    if (!q.next())
        throw Error(u"O título %1 não existe mais."_s.arg(autocod));
    return Currency::fromVariant(q.value(0));
}

void DevolverValorDoTitulo(Session &session, int autocod, int empresa, Currency valorAnterior, const QDateTime &agora)
{
    Transaction tx(session);
    const int escritos = session.command(u"UPDATE T_REC SET DTSTA = ?, VALTIT = ? WHERE AUTOCOD = ? AND CODEMP = ?"_s,
                                         {agora, valorAnterior.toVariant(), autocod, empresa});
    // The WHERE also asks for the company, so a title moved to another one counts as zero rows.
    // The throw comes before the commit, and the message carries the amount that was not restored.
    if (escritos != 1)
        throw Error(u"O título %1 não está mais nesta empresa: o valor de antes da alteração (%2) não foi devolvido a ele."_s
                        .arg(autocod)
                        .arg(DinheiroExibido(valorAnterior)));
    tx.commit();
}

report::Document DocumentoDaDuplicata(const DadosDaDuplicata &d, bool emBranco)
{
    report::Report r(report::PageSetup::a4().setMargins(10, 5, 10, 5));
    report::Band &b = r.addBand(report::BandKind::Detail, u"PageHeaderBand1"_s, 140);
    // Prints on both forms, whatever emBranco says. The height is fixed at 4 mm, so a label has to
    // fit on one line.
    const auto rotulo = [&b](double x, double y, double w, const QString &t, double pt = 7, bool negrito = false) {
        b.addLabel(QRectF(x, y, w, 4), t).setFont(fonte(pt, negrito));
    };
    // The titulo flag marks what the blank form leaves out: a value is skipped when emBranco and
    // titulo are both true, and printed in the other three cases.
    const auto valor = [&](double x, double y, double w, const QString &t, bool titulo) {
        if (!(emBranco && titulo))
            rotulo(x, y, w, t, 8, true);
    };
    // A logo that does not load leaves the company's name in its place.
    QImage logo;
    // An absolute path is used as it stands and a relative one is looked up under the Vendrix
    // home. An empty path leaves the image null, which leads to the company name below.
    if (!d.logo.isEmpty()) {
        const QString arquivo = QFileInfo(d.logo).isAbsolute() ? d.logo : VendrixHome::file(d.logo);
        logo = QImage(arquivo);
    }
    if (!logo.isNull())
        b.addImage(QRectF(0, 0, 80, 21)).setImage(logo);
    else
        rotulo(0, 6, 80, d.deemp, 11, true);
    rotulo(82, 0, 20, u"CEDENTE"_s, 6);
    rotulo(82, 4, 108, d.endereco);
    rotulo(82, 8, 108, d.cidade);
    rotulo(82, 12, 108, d.cnpj);
    rotulo(82, 16, 108, d.ie);
    rotulo(150, 21, 40, u"Emissão: "_s + d.emissao.toString(u"dd/MM/yyyy"_s), 8);

    b.addBox(QRectF(0, 26, 150, 16));
    rotulo(2, 27, 45, u"F A T U R A"_s, 7, true);
    rotulo(50, 27, 45, u"D U P L I C A T A"_s, 7, true);
    rotulo(2, 31, 22, u"VALOR R$"_s, 6);
    rotulo(24, 31, 22, u"NÚMERO N.F"_s, 6);
    rotulo(50, 31, 22, u"VALOR R$"_s, 6);
    rotulo(72, 31, 22, u"NÚMERO N.F"_s, 6);
    rotulo(94, 31, 22, u"Nº DE ORDEM"_s, 6);
    rotulo(118, 31, 30, u"VENCIMENTO"_s, 6);
    const QString v = DinheiroExibido(d.valor);
    valor(2, 36, 22, v, true);
    // The invoice number is flagged false here and true in the DUPLICATA half, so the blank form
    // shows it once, under FATURA.
    valor(24, 36, 22, d.numnf, false);
    valor(50, 36, 22, v, true);
    valor(72, 36, 22, d.numnf, true);
    valor(94, 36, 22, d.seqtit, true);
    valor(118, 36, 30, d.vencimento.toString(u"dd/MM/yyyy"_s), true);
    b.addBox(QRectF(152, 26, 38, 16));
    rotulo(153, 27, 36, u"Para uso da Instituição Financeira"_s, 6);
    rotulo(153, 34, 20, u"NOSSO CONTROLE:"_s, 6);
    valor(172, 34, 17, d.nrven, true);
    rotulo(153, 38, 20, u"JUROS DIA%"_s, 6);
    valor(172, 38, 17, NumeroExibido(d.jurosDia, 4, 2), false);

    rotulo(0, 45, 28, u"Nome do Sacado:"_s);
    valor(28, 45, 20, d.codcli, true);
    valor(48, 45, 140, d.decli, true);
    rotulo(0, 50, 28, u"Endereço:"_s);
    valor(28, 50, 160, d.endcob, false);
    rotulo(0, 55, 28, u"Município"_s);
    valor(28, 55, 70, d.cidcob, true);
    rotulo(100, 55, 14, u"Estado:"_s);
    valor(114, 55, 20, d.estcob, true);
    rotulo(136, 55, 10, u"CEP:"_s);
    valor(146, 55, 40, d.cepcob, true);
    rotulo(0, 60, 28, u"Pça de Pagamento:"_s);
    // The same city is hidden on the blank form as the payer's municipality but stays here as the
    // payment place.
    valor(28, 60, 160, d.cidcob, false);
    rotulo(0, 65, 40, u"Insc. no C.N.P.J.(MF) nº"_s);
    valor(40, 65, 50, d.documento, true);
    rotulo(100, 65, 28, u"Insc. Estadual nº"_s);
    valor(128, 65, 60, d.inscricao, true);
    rotulo(0, 71, 20, u"VALOR POR"_s, 6);
    rotulo(0, 74, 20, u"EXTENSO"_s, 6);
    // A memo does not go through valor, so the blank form has to be tested here as well.
    if (!emBranco)
        b.addMemo(QRectF(22, 71, 168, 8), ValorPorExtenso(d.valor)).setFont(fonte(8, true));
    rotulo(0, 81, 20, u"REFERENTE"_s, 6);
    valor(22, 81, 168, d.obstit, false);
    b.addMemo(QRectF(0, 88, 190, 8),
              u"Reconheço (emos) a exatidão desta DUPLICATA DE VENDA MERCANTIL, na importância acima, que pagarei (emos) à"_s)
        .setFont(fonte(7));
    rotulo(0, 96, 190, u"EMPRESA: "_s + d.deemp + u",  ou à sua ordem, na praça e Vencimento (s) indicado (s)."_s);
    rotulo(0, 110, 60, u"Em _______/_______/_______"_s);
    rotulo(0, 114, 60, u"Data do Aceite"_s, 6);
    rotulo(100, 110, 90, u"______________________________"_s);
    rotulo(100, 114, 90, u"Assinatura do Sacado"_s, 6);
    return r.build();
}

} // namespace vx::boleto::fixo
