#include "sales/reports/RelatorioEmColunas.h"

#include "core/report/DataSource.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"

#include <QFont>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::colunas {

using namespace vx::report;

namespace {

using F = FormatoDaColuna;

Qt::Alignment alinhamento(F formato)
{
    return formato == F::Moeda || formato == F::Numero || formato == F::Decimais ? Qt::AlignRight : Qt::AlignLeft;
}

QFont fonte(int pt, bool negrito = false)
{
    QFont f(u"Arial"_s, pt);
    f.setBold(negrito);
    return f;
}

} // namespace

Document Montar(const Impresso &imp, const QList<QVariantMap> &linhas, const QDateTime &emissao)
{
    const bool deitado = imp.orientacao == PageSetup::Orientation::Landscape;
    const QSizeF papel = deitado ? imp.papel.transposed() : imp.papel;
    Report rep(PageSetup::custom(papel).setMargins(8, 8, 8, 8));
    rep.info().title = imp.cabecalho.value(1);
    const double largura = papel.width() - 16;
    auto fonteDados = std::make_shared<CallbackDataSource>(int(linhas.size()), [linhas](int linha, const QString &campo) {
        return linhas.at(linha).value(campo);
    });
    rep.setDataSource(fonteDados);

    const double alturaDoCabecalho = 6.0 * imp.cabecalho.size() + 8;
    Band &cab = rep.addBand(BandKind::PageHeader, u"cabecalho"_s, alturaDoCabecalho);
    for (int i = 0; i < imp.cabecalho.size(); ++i)
        cab.addLabel({0, 6.0 * i, largura - 60, 5}, imp.cabecalho[i]).setFont(fonte(i == 1 ? 11 : 8, i == 1));
    const QString pagina = imp.rotuloDaPagina;
    const TextFn textoDaPagina = imp.padraoDaPagina.isEmpty()
        ? TextFn([pagina](const Context &c) { return pagina + QString::number(c.page()); })
        : pageText(imp.padraoDaPagina);
    cab.addLabel({largura - 60, 0, 60, 5}, textoDaPagina).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    if (imp.emissaoNoCabecalho)
        cab.addLabel({largura - 60, 6, 60, 5}, imp.rotuloDaEmissao + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s))
            .setFont(fonte(8))
            .setAlignment(Qt::AlignRight);
    const double y = 6.0 * imp.cabecalho.size() + 1;
    for (const Coluna &c : imp.colunas)
        cab.addLabel({c.x, y, c.largura, 5}, c.titulo)
            .setFont(fonte(7, true))
            .setAlignment(alinhamento(c.formato));
    cab.addLine({0, alturaDoCabecalho - 1}, {largura, alturaDoCabecalho - 1});

    if (!imp.grupo.isEmpty()) {
        const QString campo = imp.grupo;
        Group &g = rep.addGroup(u"grupo"_s, [campo](const Context &c) {
            return QVariant(TextoDaColuna(c.value(campo), F::Data));
        });
        Band &rodapeDoGrupo = g.footer(6);
        rodapeDoGrupo.addLabel({0, 0.5, 60, 5}, imp.rotuloDoGrupo).setFont(fonte(7, true));
        for (const auto &[soma, x] : imp.somasDoGrupo)
            rodapeDoGrupo.addLabel({x, 0.5, 22, 5}, sumText(soma, Scope::Group)).setFont(fonte(7, true)).setAlignment(Qt::AlignRight);
    }

    Band &det = rep.addBand(BandKind::Detail, u"detalhe"_s, imp.segundaLinha.isEmpty() ? 4.5 : 8.5);
    if (imp.zebrado)
        det.addBox({0, 0, largura, det.height()})
            .setBorderMm(0)
            .setFill(QColor(0xC0, 0xC0, 0xC0))
            .setVisibleWhen([](const Context &c) { return c.row() % 2 == 1; });
    for (const Coluna &c : imp.colunas) {
        const QString campo = c.campo;
        const F formato = c.formato;
        det.addLabel({c.x, 0, c.largura, 4.5}, [campo, formato](const Context &ctx) {
               return TextoDaColuna(ctx.value(campo), formato);
           })
            .setFont(fonte(7))
            .setAlignment(alinhamento(formato));
    }
    if (!imp.segundaLinha.isEmpty() && imp.colunas.size() > 4) {
        const Coluna &c = imp.colunas[4];
        det.addLabel({c.x, 4, largura - c.x, 4.5}, field(imp.segundaLinha)).setFont(fonte(6));
    }

    Band &sumario = rep.addBand(BandKind::Summary, u"sumario"_s, 6.0 * ((imp.totais.size() + 1) / 2) + 4);
    sumario.addLine({0, 0.5}, {largura, 0.5});
    for (int i = 0; i < imp.totais.size(); ++i) {
        const Total &t = imp.totais[i];
        const double linha = 2 + 6.0 * (i / 2);
        sumario.addLabel({t.x, linha, 45, 5}, t.rotulo).setFont(fonte(8, true));
        sumario.addLabel({t.x + 45, linha, 30, 5}, t.texto).setFont(fonte(8, true)).setAlignment(Qt::AlignRight);
    }
    if (!imp.rodape.isEmpty())
        rep.addBand(BandKind::PageFooter, u"rodape"_s, 6).addLabel({0, 1, largura, 5}, imp.rodape).setFont(fonte(7));
    return rep.build();
}

TextFn Fixo(const QString &t)
{
    return [t](const Context &) { return t; };
}

TextFn Soma(const QString &campo)
{
    return sumText(campo, Scope::Report);
}

TextFn SomaDecimal(const QString &campo)
{
    return [campo](const Context &c) { return NumeroExibido(c.sumCurrency(campo, Scope::Report), 2); };
}

QList<QVariantMap> LinhasDaConsulta(QSqlQuery &consulta, const QStringList &datas, const QStringList &dinheiro)
{
    QList<QVariantMap> r;
    while (consulta.next()) {
        QVariantMap l;
        const QSqlRecord rec = consulta.record();
        for (int i = 0; i < rec.count(); ++i) {
            const QString nome = rec.fieldName(i).toLower();
            const QVariant v = consulta.value(i);
            if (dinheiro.contains(nome))
                l.insert(nome, procedures::sql::money(v).toInvariantString());
            else if (datas.contains(nome))
                l.insert(nome, v.isNull() ? QVariant() : QVariant(procedures::sql::dateTime(v)));
            else
                l.insert(nome, v.isNull() ? QString() : v.toString().trimmed());
        }
        r << l;
    }
    return r;
}

} // namespace vx::sales::relatorios::colunas
