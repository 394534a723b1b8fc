/*
 * Finds the sales orders that contain service items, works out the taxes withheld on them and
 * builds two printouts. Consultar folds item rows into one entry per order; an entry can then go
 * to ItensDaOrdem, Espelho or Certificado, and the whole list to Totais. One SQL fragment decides
 * which items count and one function values an item, so the list and the mirror follow the same
 * rules. Taxes are taken here on an order's summed value, not item by item.
 */
#include "registers/service/RetencoesDoServico.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/Report.h"
#include "core/db/ValoresSql.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

// Rates in ten-thousandths of the value (5 % is 500). The product is
// rounded to cents once, from its exact value: rounding to four decimals
// first could carry a half cent that is not there.
Currency Aliquota(Currency valor, qint64 dezMilesimos)
{
    // raw() counts ten-thousandths. A value of 0.7692 at 0.65 % gives 7692 * 65 = 499980, which is
    // 0.0049998 and rounds to 0.00; cut to four decimals first it would be 0.0050 and end as 0.01.
    const qint64 exato = valor.raw() * dezMilesimos; // in 10^-8
    constexpr qint64 porCentavo = 1000000;
    // Integer division drops the fraction towards zero, so half a cent is added in the direction
    // of the sign. 10.50 at 5 % is 52500000, plus 500000 makes 53, that is 0.53; -10.50 gives
    // -0.53.
    const qint64 centavos = (exato >= 0 ? exato + porCentavo / 2 : exato - porCentavo / 2) / porCentavo;
    return Currency::fromRaw(centavos * 100);
}

// Compared with the tax itself, not with the service value it is taken from.
const Currency LimiteDoIrrf = Currency::fromInt(10);

} // namespace

// For a total of 1000.00: ISS 50.00, IRRF 15.00, CSLL 10.00, PIS 6.50 and COFINS 30.00, together
// 111.50, so liquido() gives 888.50.
RetencoesDoServico RetencoesDoServico::De(Currency total)
{
    RetencoesDoServico r;
    r.total = total;
    r.iss = Aliquota(total, 500);
    const Currency irrf = Aliquota(total, 150);
    // The test sees the amount already rounded to cents, and the limit itself counts. A total of
    // 666.34 gives 9.9951, rounded to 10.00, and is withheld; 666.33 gives 9.99 and the tax
    // becomes zero.
    r.irrf = irrf >= LimiteDoIrrf ? irrf : Currency();
    r.csll = Aliquota(total, 100);
    r.pis = Aliquota(total, 65);
    r.cofins = Aliquota(total, 300);
    return r;
}

// Adds amounts that are already rounded and never recomputes a rate, so the sums match the figures
// of the single orders to the cent.
RetencoesDoServico &RetencoesDoServico::operator+=(const RetencoesDoServico &o)
{
    total += o.total;
    iss += o.iss;
    irrf += o.irrf;
    csll += o.csll;
    pis += o.pis;
    cofins += o.cofins;
    return *this;
}

QString NomeDoMes(const QDate &data)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid date has month 0, which would read before the start of the table.
    if (!data.isValid())
        return {};
    // The names are Portuguese whatever the system's locale; fromUtf8 is needed for the "ç" of
    // "Março".
    return QString::fromUtf8(nomes[data.month() - 1]);
}

namespace {

// The discount is a percentage: 2 units at 50.00 with 10 give 100.00 * 0.90 = 90.00. The factor is
// held as a Currency, so it carries no more than four decimals.
Currency ValorDoItem(const QVariant &quantidade, const QVariant &preco, const QVariant &desconto)
{
    const Currency bruto = Currency::fromVariant(quantidade) * Currency::fromVariant(preco);
    const Currency fator = Currency::fromInt(1) - Currency::fromVariant(desconto) / 100;
    return bruto * fator;
}

// Shared by Consultar and ItensDaOrdem so that both count the same items: service products whose
// `st` is 'S' or was never filled. It ends inside the WHERE clause, so a caller adds further
// conditions with a leading " AND". The inner joins leave out an order whose customer row is not
// found.
const QString ItensContados = u"FROM t_vendas v JOIN t_itsven iv ON iv.nrven_iv = v.nrven_v AND iv.empven = v.cdemp_v "
                              "JOIN t_itens p ON p.cditem = iv.cditem_iv AND p.cdemp = iv.empitem "
                              "JOIN t_cli c ON c.cdcli = v.cdcli_v AND c.cdemp = v.empcli "
                              "WHERE p.servicoSN = 'S' AND (iv.st = 'S' OR iv.st IS NULL)"_s;

} // namespace

QList<OrdemComServico> ConsultaDeOrdensDeServico::Consultar(const FiltroDaConsultaDeOS &f)
{
    QString sql = u"SELECT v.cdcli_v, c.tipocli, v.cdemp_v, v.nrven_v, v.emisven_v, c.decli, c.cnpj_cpfcli, c.endcli, "
                  "iv.qtdesol_iv, iv.precpra_iv, iv.perdes_iv "_s +
                  ItensContados;
    // Grows in step with the SQL text: each condition that adds a "?" must append its value right
    // there, since the values are bound by position.
    QVariantList v;
    if (f.inicio.isValid()) {
        sql += u" AND v.emisven_v >= ?"_s;
        v << sql::momento(f.inicio.startOfDay());
    }
    if (f.fim.isValid()) {
        sql += u" AND v.emisven_v <= ?"_s;
        // The upper bound is the last second of the day, so orders issued during the final day are
        // included.
        v << sql::momento(QDateTime(f.fim, QTime(23, 59, 59)));
    }
    if (f.ordem > 0) {
        sql += u" AND v.nrven_v = ?"_s;
        v << f.ordem;
    }
    if (f.cliente > 0) {
        sql += u" AND v.cdcli_v = ?"_s;
        v << f.cliente;
    }
    if (f.empresa > 0) {
        sql += u" AND v.cdemp_v = ?"_s;
        v << f.empresa;
    }
    // The condition works on item rows, so with a text given an order's total sums only the items
    // whose description matches. A text of blanks counts as no filter.
    if (!f.servico.trimmed().isEmpty()) {
        sql += u" AND "_s + m_session.dialect().ciLike(u"iv.deitem_iv"_s, u"?"_s) + u" ESCAPE '\\'"_s;
        v << LikeContendo(f.servico);
    }
    sql += u" ORDER BY v.nrven_v, v.cdemp_v"_s;
    QSqlQuery q = m_session.exec(sql, v);
    QList<OrdemComServico> out;
    // Maps order number and company to a position in `out`. A position stays good when the list
    // grows and moves its elements, which a pointer would not. The company is part of the key
    // because two companies may hold the same order number.
    std::map<std::pair<int, int>, qsizetype> indice;
    while (q.next()) {
        const std::pair<int, int> chave{q.value(3).toInt(), q.value(2).toInt()};
        auto it = indice.find(chave);
        if (it == indice.end()) {
            OrdemComServico o;
            o.cdcli = q.value(0).toInt();
            o.tipocli = q.value(1).toString().trimmed();
            o.cdemp = chave.second;
            o.nrven = chave.first;
            o.emissao = sql::lerMomento(q.value(4)).date();
            o.decli = q.value(5).toString().trimmed();
            o.cnpjCpf = q.value(6).toString().trimmed();
            o.endereco = q.value(7).toString().trimmed();
            it = indice.emplace(chave, out.size()).first;
            out.append(o);
        }
        // Runs for each row, including the one that has just created the entry with a zero total.
        out[it->second].total += ValorDoItem(q.value(8), q.value(9), q.value(10));
    }
    return out;
}

// Each order is taxed alone and then summed. Two orders of 500.00 would give 7.50 of IRRF each,
// below the limit, so the sum shows none, whereas a single total of 1000.00 would show 15.00.
RetencoesDoServico ConsultaDeOrdensDeServico::Totais(const QList<OrdemComServico> &ordens)
{
    RetencoesDoServico soma;
    for (const OrdemComServico &o : ordens)
        soma += RetencoesDoServico::De(o.total);
    return soma;
}

QList<ItemDeServico> ConsultaDeOrdensDeServico::ItensDaOrdem(const OrdemComServico &ordem)
{
    // `registro` fixes the order of the lines; number and company together pick the order, as in
    // Consultar's key.
    QSqlQuery q = m_session.exec(u"SELECT iv.deitem_iv, iv.qtdesol_iv, iv.precpra_iv, iv.perdes_iv "_s + ItensContados +
                                     u" AND v.nrven_v = ? AND v.cdemp_v = ? ORDER BY iv.registro"_s,
                                 {ordem.nrven, ordem.cdemp});
    QList<ItemDeServico> out;
    while (q.next())
        out.append({q.value(0).toString().trimmed(), Currency::fromVariant(q.value(1)),
                    Currency::fromVariant(q.value(2)), ValorDoItem(q.value(1), q.value(2), q.value(3))});
    return out;
}

report::Document ConsultaDeOrdensDeServico::Espelho(const OrdemComServico &ordem)
{
    const QList<ItemDeServico> itens = ItensDaOrdem(ordem);
    // Summed from the items just read rather than taken from `ordem.total`, so the printed lines
    // add up to the printed total even if the list came from a text filter.
    Currency total;
    for (const ItemDeServico &i : itens)
        total += i.valor;
    const RetencoesDoServico r = RetencoesDoServico::De(total);
    auto fonte = std::make_shared<report::TableDataSource>(
        QStringList{u"descricao"_s, u"quantidade"_s, u"valor"_s, u"total"_s});
    for (const ItemDeServico &i : itens)
        fonte->addRow({i.descricao, i.quantidade.toString(), i.preco.toString(), i.valor.toString()});

    report::Report rep(report::PageSetup::a4());
    rep.page().setMargins(10, 10, 10, 10);
    rep.info().title = u"ESPELHO DE NFS"_s;
    rep.setDataSource(fonte);
    QFont grande;
    grande.setBold(true);
    grande.setPointSize(14);
    QFont negrito;
    negrito.setBold(true);
    report::Band &t = rep.addBand(report::BandKind::Title, u"titulo"_s, 38);
    t.addLabel({0, 0, 190, 8}, u"ESPELHO DE NFS"_s).setFont(grande).setAlignment(Qt::AlignHCenter);
    t.addLabel({0, 11, 25, 5}, u"Cliente:"_s).setFont(negrito);
    t.addLabel({27, 11, 160, 5}, ordem.decli);
    t.addLabel({0, 17, 25, 5}, u"CNPJ"_s).setFont(negrito);
    t.addLabel({27, 17, 160, 5}, ordem.cnpjCpf);
    t.addLabel({0, 23, 25, 5}, u"Endereço"_s).setFont(negrito);
    t.addLabel({27, 23, 160, 5}, ordem.endereco);
    // Positions and widths in millimetres, used for the headings and again for the detail fields,
    // which keeps the columns aligned. The last one ends at 190, the A4 width less the two margins
    // of 10.
    const double x[] = {0, 100, 130, 160};
    const double w[] = {98, 28, 28, 30};
    const QString titulos[] = {u"Descrição"_s, u"Quantidade"_s, u"Valor"_s, u"Total"_s};
    const QString campos[] = {u"descricao"_s, u"quantidade"_s, u"valor"_s, u"total"_s};
    for (int k = 0; k < 4; ++k)
        t.addLabel({x[k], 31, w[k], 5}, titulos[k]).setFont(negrito).setAlignment(k ? Qt::AlignRight : Qt::AlignLeft);
    report::Band &d = rep.addBand(report::BandKind::Detail, u"itens"_s, 6);
    for (int k = 0; k < 4; ++k)
        d.addLabel({x[k], 0, w[k], 5}, report::field(campos[k])).setAlignment(k ? Qt::AlignRight : Qt::AlignLeft);
    report::Band &s = rep.addBand(report::BandKind::Summary, u"resumo"_s, 48);
    const std::pair<QString, Currency> linhas[] = {
        {u"Total"_s, r.total},   {u"IRRF:"_s, r.irrf},     {u"ISS:"_s, r.iss},
        {u"PIS:"_s, r.pis},      {u"COFINS:"_s, r.cofins}, {u"CSLL:"_s, r.csll},
        {u"Líquido a Receber:"_s, r.liquido()},
    };
    // Seven lines, 6 apart from 4, put the last at 40 and its end at 45, inside the band's 48.
    // Another line would need a taller band.
    double y = 4;
    for (const auto &[rotulo, valor] : linhas) {
        s.addLabel({100, y, 55, 5}, rotulo).setFont(negrito);
        s.addLabel({155, y, 35, 5}, valor.toString()).setAlignment(Qt::AlignRight);
        y += 6;
    }
    return rep.build();
}

// The issuer is read by `cdemp`, which need not be the order's own company. If no such company is
// found, its name and CNPJ stay blank in the text and the document is still built.
report::Document ConsultaDeOrdensDeServico::Certificado(const OrdemComServico &ordem, int cdemp, int linhas,
                                                       const QString &logo)
{
    QSqlQuery q = m_session.exec(u"SELECT deemp, cnpjemp FROM t_emp WHERE cdemp = ?"_s, {cdemp});
    QString empresa, cnpj;
    if (q.next()) {
        empresa = q.value(0).toString().trimmed();
        cnpj = q.value(1).toString().trimmed();
    }
    q.finish();
    report::Report rep(report::PageSetup::a4());
    rep.page().setMargins(15, 15, 15, 15);
    rep.info().title = u"CERTIFICADO DE DESTINAÇÃO DE RESÍDUOS"_s;
    auto fonte = std::make_shared<report::TableDataSource>(QStringList{u"linha"_s});
    // The rows exist to repeat the detail band: their number is not printed, and the band draws
    // four empty boxes for each. With `linhas` at 0 the table has no rows.
    for (int i = 0; i < linhas; ++i)
        fonte->addRow({i + 1});
    rep.setDataSource(fonte);
    QFont grande;
    grande.setBold(true);
    grande.setPointSize(13);
    QFont negrito;
    negrito.setBold(true);
    report::Band &t = rep.addBand(report::BandKind::Title, u"titulo"_s, 78);
    // Without the image file the space stays empty; the labels below have fixed positions and do
    // not move up.
    if (QFileInfo::exists(logo))
        t.addImage({65, 0, 50, 22}).load(logo);
    t.addLabel({0, 25, 180, 8}, u"CERTIFICADO DE DESTINAÇÃO DE RESÍDUOS Nº "_s + QString::number(ordem.nrven))
        .setFont(grande)
        .setAlignment(Qt::AlignHCenter);
    // The month comes from the order's issue date, not from the day of printing; an invalid date
    // leaves the name blank.
    const QString texto = u"A "_s + empresa + u", CNPJ: "_s + cnpj +
                          u", certifica que coletou e transportou até a sua destinação "_s +
                          u"os resíduos industriais abaixo, no mês de "_s + NomeDoMes(ordem.emissao) +
                          u", da empresa "_s + ordem.decli + u", CNPJ: "_s + ordem.cnpjCpf;
    t.addMemo({0, 38, 180, 28}, texto).setWordWrap(true);
    const double x[] = {0, 70, 105, 135};
    const double w[] = {70, 35, 30, 45};
    const QString titulos[] = {u"Descrição"_s, u"Peso (Kg)"_s, u"Classe"_s, u"Destinação"_s};
    for (int k = 0; k < 4; ++k) {
        t.addBox({x[k], 70, w[k], 7});
        t.addLabel({x[k] + 1, 71, w[k] - 2, 5}, titulos[k]).setFont(negrito);
    }
    report::Band &d = rep.addBand(report::BandKind::Detail, u"linhas"_s, 7);
    // The boxes are as high as the band, 7, so successive rows touch and form a continuous grid
    // under the headings.
    for (int k = 0; k < 4; ++k)
        d.addBox({x[k], 0, w[k], 7});
    report::Band &pe = rep.addBand(report::BandKind::PageFooter, u"rodape"_s, 14);
    pe.addLine({0, 2}, {180, 2}, 0.6);
    pe.addLabel({0, 4, 180, 5}, u"Resíduos coletados e destinados conforme a legislação ambiental vigente."_s)
        .setAlignment(Qt::AlignHCenter);
    return rep.build();
}

} // namespace vx::registers
