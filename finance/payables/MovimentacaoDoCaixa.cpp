/*
 * Adds up register payments by opening day and kind of payment and lays the result out as a
 * landscape report. The query groups payments by opening time, type name and number of
 * instalments; each group is then added to one column of its day, picked from the name and, for
 * credit, the instalments. The report runs no query of its own: it prints the list it is given, in
 * that order, and uses the filter only for the period in the header.
 */
#include "finance/payables/MovimentacaoDoCaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace {

namespace sql = procedures::sql;

// The name folded of case and accents: "Cartão Crédito" is a credit card.
Currency &coluna(DiaDoCaixa &d, const QString &nome, int parcelas)
{
    const QString tipo = TextFold::foldAccents(nome);
    // The first match wins, so the order of the tests settles names that fit two kinds:
    // "Débito/Crédito" folds to "Debito/Credito" and lands in debito, not in a credit column.
    if (tipo.contains(u"DINHEIRO"_s, Qt::CaseInsensitive))
        return d.dinheiro;
    if (tipo.contains(u"PIX"_s, Qt::CaseInsensitive))
        return d.pix;
    if (tipo.contains(u"DEB"_s, Qt::CaseInsensitive))
        return d.debito;
    // 1 instalment goes to creditoAVista, 3 go to creditoParcelado. A null count reads as 0 and so
    // goes to creditoAVista.
    if (tipo.contains(u"CRED"_s, Qt::CaseInsensitive))
        return parcelas > 1 ? d.creditoParcelado : d.creditoAVista;
    if (tipo.contains(u"BANC"_s, Qt::CaseInsensitive))
        return d.prazo;
    // Also takes payments whose type has no row in T_TPGTO: the null name reads as empty text and
    // matches no test above.
    return d.outros;
}

} // namespace

QList<DiaDoCaixa> MovimentacaoDoCaixa(Session &s, const FiltroDaMovimentacao &f)
{
    QString onde = u" WHERE A.DATABE >= ? AND A.DATABE <= ?"_s;
    // Both ends are included: an "ate" of 10/03 admits openings up to 23:59:59 of that day. Values
    // are bound by position, so a condition added below must append its value in the same step.
    QVariantList valores{sql::bind(f.de.startOfDay()), sql::bind(QDateTime(f.ate, QTime(23, 59, 59)))};
    if (f.cdemp) {
        onde += u" AND P.CDEMP = ?"_s;
        valores << *f.cdemp;
    }
    if (f.codabe) {
        onde += u" AND A.CODABE = ?"_s;
        valores << *f.codabe;
    }
    // The inner join drops an opening without payments, so its day is absent rather than zero; the
    // left join keeps payments of an unknown type.
    QSqlQuery q = s.exec(u"SELECT A.DATABE, T.DETPG, P.PARCELAS, SUM(P.VALOR) FROM T_CXABE A "
                         "JOIN T_PGCAIXA P ON P.NRCX = A.CODABE AND P.CDEMP = A.CODEMP "
                         "LEFT JOIN T_TPGTO T ON T.CDTPG = P.CDTPG"_s
                             + onde + u" GROUP BY A.DATABE, T.DETPG, P.PARCELAS ORDER BY A.DATABE"_s,
                         valores);
    QList<DiaDoCaixa> out;
    while (q.next()) {
        const QDate dia = sql::dateTime(q.value(0)).date();
        // Openings at 08:00 and 14:00 of one day come as separate groups. ORDER BY puts them side
        // by side, which is why comparing with the last day alone is enough; without it a day
        // could appear twice.
        if (out.isEmpty() || out.last().data != dia)
            out.append(DiaDoCaixa{dia});
        coluna(out.last(), q.value(1).toString(), q.value(2).toInt()) += sql::money(q.value(3));
    }
    return out;
}

std::unique_ptr<report::Report> RelatorioDaMovimentacao(const QList<DiaDoCaixa> &dias, const FiltroDaMovimentacao &f,
                                                        const QString &empresa, const QString &caixa,
                                                        const QString &logo, const QDateTime &emissao)
{
    using namespace report;
    const QStringList campos{u"data"_s, u"dinheiro"_s, u"pix"_s, u"debito"_s, u"av"_s, u"pc"_s,
                             u"prazo"_s, u"outros"_s, u"total"_s};
    auto dados = std::make_shared<TableDataSource>(campos);
    for (const DiaDoCaixa &d : dias)
        dados->addRow({d.data.toString(u"dd/MM/yyyy"_s), QVariant::fromValue(d.dinheiro), QVariant::fromValue(d.pix),
                       QVariant::fromValue(d.debito), QVariant::fromValue(d.creditoAVista),
                       QVariant::fromValue(d.creditoParcelado), QVariant::fromValue(d.prazo),
                       QVariant::fromValue(d.outros), QVariant::fromValue(d.total())});
    auto r = std::make_unique<Report>(PageSetup::a4(PageSetup::Orientation::Landscape).setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Movimentação de Caixa"_s;
    r->setDataSource(dados);
    Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 30);
    // The company's logo panel, left of the title; without a file named the title takes its place.
    const double esquerda = logo.trimmed().isEmpty() ? 0 : 32;
    if (esquerda > 0) {
        ImageControl &painel = cab.addImage({0, 0, 30, 20});
        if (!QFileInfo(logo.trimmed()).isFile() || !painel.load(logo.trimmed()) || painel.image().isNull())
            throw Error(u"Não foi possível ler a logomarca da empresa: %1"_s.arg(logo.trimmed()));
        painel.setName(u"logo"_s);
    }
    cab.addLabel({esquerda, 0, 200 - esquerda, 7}, u"Relatório de Movimentação de Caixa"_s).setFont(Arial(12, true));
    cab.addLabel({200, 0, 77, 5}, pageText(u"Pág.: %1 de %2"_s)).setFont(Arial(8)).setAlignment(Qt::AlignRight);
    cab.addLabel({0, 8, 120, 5}, u"Empresa: "_s + empresa).setFont(Arial(9));
    cab.addLabel({120, 8, 100, 5},
                 u"Período de: %1 a %2"_s.arg(f.de.toString(u"dd/MM/yyyy"_s), f.ate.toString(u"dd/MM/yyyy"_s)))
        .setFont(Arial(9));
    cab.addLabel({220, 8, 57, 5}, u"Caixa: "_s + caixa).setFont(Arial(9));
    cab.addLabel({200, 14, 77, 5}, u"Emissão:  "_s + emissao.toString(u"dd/MM/yyyy HH:mm:ss"_s))
        .setFont(Arial(8))
        .setAlignment(Qt::AlignRight);
    const QStringList titulos{u"DATA"_s,         u"DINHEIRO"_s,      u"PIX"_s,      u"C. DÉBITO"_s, u"C. CRÉDITO AV"_s,
                              u"C. CRÉDITO AP"_s, u"VENDA AP"_s,     u"OUTROS"_s,   u"TOTAL"_s};
    // Nine columns of 30.5 take 274.5 of the 277 mm between the margins (297 less 10 on each
    // side).
    const double largura = 30.5;
    Band &detalhe = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    // The second, fourth... day on light grey, the others on white.
    detalhe.addBox({0, 0, 277, detalhe.height()})
        .setBorderMm(0)
        .setFill(QColor(0xF4, 0xF4, 0xF4))
        .setVisibleWhen([](const Context &c) { return c.row() % 2 == 1; });
    Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {277, 0.5});
    // One pass gives heading, value and total the same x, so campos, titulos and the cells passed
    // to addRow must keep the same order and length.
    for (int i = 0; i < campos.size(); ++i) {
        const Qt::Alignment a = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        cab.addLabel({i * largura, 22, largura, 5}, titulos[i]).setFont(Arial(8, true)).setAlignment(a);
        detalhe.addLabel({i * largura, 0, largura, 5}, field(campos[i])).setFont(Arial(8)).setAlignment(a);
        if (i == 0)
            resumo.addLabel({0, 1.5, largura, 5}, u"TOTAIS:"_s).setFont(Arial(8, true));
        else
            resumo.addLabel({i * largura, 1.5, largura, 5}, sumText(campos[i], Scope::Report))
                .setFont(Arial(8, true))
                .setAlignment(a);
    }
    cab.addLine({0, 28}, {277, 28});
    return r;
}

} // namespace vx::finance
