#include "sales/optical/RelatorioOtico.h"

#include "sales/optical/ValoresDoBanco.h"

#include "core/db/Session.h"
#include "core/report/DataSource.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Exibicao.h"

#include <QFont>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::otica {

namespace {

using report::BandKind;

QFont fonte(double pontos, bool negrito = false)
{
    QFont f(u"Arial"_s);
    f.setPointSizeF(pontos);
    f.setBold(negrito);
    return f;
}

const char *const Lentes[4][5] = {
    {"ESFE_LOD", "CILI_LOD", "EIXO_LOD", "DNP_LOD", "ACO_LOD"},
    {"ESFE_LOE", "CILI_LOE", "EIXO_LOE", "DNP_LOE", "ACO_LOE"},
    {"ESFE_POD", "CILI_POD", "EIXO_POD", "DNP_POD", "ACO_POD"},
    {"ESFE_POE", "CILI_POE", "EIXO_POE", "DNP_POE", "ACO_POE"},
};

} // namespace

QString ValorDaLente(Currency v)
{
    return v.toString(2, true);
}

std::optional<ReceitaOtica> LerReceita(Session &s, qint64 autocod, qint64 cdcli)
{
    QStringList colunas;
    for (const auto &olho : Lentes)
        for (const char *c : olho)
            colunas << u"R."_s + QString::fromLatin1(c);
    QSqlQuery q = s.exec(u"SELECT R.AUTOCOD, R.CODCLI, R.NUMLOJA, R.DATAMOV, R.DOUTOR, R.OBS, R.NRVEN, "_s
                             + colunas.join(u", "_s)
                             + u" FROM T_RECEITAS R JOIN T_CLI C ON C.CDCLI = R.CODCLI "
                               "JOIN T_EMP E ON E.CDEMP = R.NUMLOJA WHERE R.AUTOCOD = ? AND R.CODCLI = ?"_s,
                         {autocod, cdcli});
    if (!q.next())
        return std::nullopt;
    ReceitaOtica r;
    r.autocod = q.value(0).toLongLong();
    r.codcli = q.value(1).toLongLong();
    // A decimal column: PostgreSQL hands it over as the text "1.0000".
    r.loja = int(DinheiroDoBanco(q.value(2)).raw() / Currency::Scale);
    r.registro = q.value(3).toDateTime();
    r.doutor = q.value(4).toString();
    r.obs = q.value(5).toString();
    r.nrven = q.value(6).toLongLong();
    int c = 7;
    for (auto &olho : r.valores)
        for (Currency &v : olho) {
            const QVariant x = q.value(c++);
            v = x.isNull() ? Currency() : Currency::fromVariant(x);
        }
    return r;
}

QString DocumentoFormatado(const QString &cnpjCpf)
{
    const QString d = cnpjCpf.trimmed();
    if (d.size() == 14)
        return d.left(2) + u"."_s + d.mid(2, 3) + u"."_s + d.mid(5, 3) + u"/"_s + d.mid(8, 4) + u"-"_s + d.mid(12, 2);
    if (d.size() == 11)
        return d.left(3) + u"."_s + d.mid(3, 3) + u"."_s + d.mid(6, 3) + u"-"_s + d.mid(9, 2);
    return {};
}

std::unique_ptr<report::Report> RelatorioDoPedidoOtico(const PedidoParaImprimir &p, const CabecalhoDoRelatorio &c,
                                                       const std::optional<ReceitaOtica> &receita)
{
    auto r = std::make_unique<report::Report>(report::PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10));
    r->info().title = c.titulo + QString::number(p.nrven);
    const QStringList campos{u"ITEM"_s, u"CODIGO"_s, u"DESCRICAO"_s, u"UND"_s, u"MARCA"_s, u"QTDE"_s, u"VALOR"_s,
                             u"DESC"_s, u"TOTAL"_s, u"EMP"_s, u"OBS"_s};
    auto linhas = std::make_shared<report::TableDataSource>(campos);
    int n = 0;
    for (const PedidoParaImprimir::Item &i : p.itens) {
        // Lines without quantity are not part of the printed order.
        if (i.quantidade <= Currency())
            continue;
        QString qtde = i.quantidade.toString(2, true);
        linhas->addRow({QString::number(++n), u"%1"_s.arg(i.cditem, 6, 10, QChar(u'0')), i.descricao, i.unidade,
                        i.marca, qtde, DinheiroExibido(i.preco), p.pdesc.toString(2, true), DinheiroExibido(i.quantidade * i.preco),
                        u"%1"_s.arg(i.cdemp, 2, 10, QChar(u'0')), i.obs.trimmed()});
    }
    r->setDataSource(linhas);

    const double alturaDaReceita = receita ? 42 : 0;
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 52 + alturaDaReceita);
    cab.addLabel({0, 0, 120, 6}, p.deemp).setFont(fonte(12, true));
    cab.addLabel({120, 0, 75, 6}, c.titulo + u"%1"_s.arg(p.nrven, 6, 10, QChar(u'0'))).setFont(fonte(12, true));
    cab.addLabel({0, 6, 120, 4}, c.endemp + u" "_s + c.baiemp + u" "_s + c.cidemp + u"/"_s + c.estemp
                                     + u" Fone: "_s + p.fonemp)
        .setFont(fonte(8));
    cab.addLabel({120, 6, 40, 4}, [](const report::Context &x) { return u"Página: "_s + QString::number(x.page()); }).setFont(fonte(8));
    cab.addLabel({120, 10, 75, 4}, u"Emissão: "_s + c.impressao.toString(u"dd/MM/yyyy HH:mm:ss"_s)).setFont(fonte(8));
    cab.addBox({0, 15, 195.9, 26});
    const auto campo = [&cab](double x, double y, const QString &rotulo, const QString &valor, double w = 60) {
        cab.addLabel({x, y, 18, 4}, rotulo).setFont(fonte(8, true));
        cab.addLabel({x + 18, y, w, 4}, valor).setFont(fonte(8));
    };
    campo(1, 16, u"Cliente"_s, u"%1 - "_s.arg(p.cdcli, 6, 10, QChar(u'0')) + p.decli, 100);
    campo(1, 21, u"Endereço"_s, c.endcli + u"   N*: "_s + p.numcli, 100);
    campo(1, 26, u"Bairro"_s, c.baicli + u"   UF: "_s + c.estcli + u"   Fone: "_s + p.fonecli, 100);
    campo(1, 31, u"Cidade:"_s, c.cidcli);
    campo(100, 31, u"CNPJ/CPF:"_s, receita ? p.cnpj : DocumentoFormatado(p.cnpj));
    campo(1, 36, u"RG/IE:"_s, p.inscRg);
    campo(100, 36, u"Emissão:"_s, c.emissao.toString(u"dd/MM/yyyy"_s));
    campo(130, 16, u"Vendedor:"_s, p.deven);
    campo(130, 21, u"Pagamento:"_s, p.defpg);
    campo(130, 26, u"Em:"_s, p.detpg);
    cab.addLabel({60, 36, 40, 4}, p.prefcli).setFont(fonte(8));
    cab.addLabel({150, 36, 45, 4}, u"Saída: ____/____/______"_s).setFont(fonte(8));
    double y = 43;
    if (receita) {
        cab.addBox({0, y, 195.9, 40});
        cab.addLabel({60, y + 0.5, 80, 4}, u" .:: Dados da Receita ::. "_s).setFont(fonte(9, true));
        const QStringList titulos{u"ESFÉRICO"_s, u"CILINDRICO"_s, u"EIXO"_s, u"D N P"_s, u"A C O"_s};
        for (int bloco = 0; bloco < 2; ++bloco) {
            const double x0 = bloco == 0 ? 2 : 100;
            cab.addLabel({x0, y + 5, 20, 4}, bloco == 0 ? u"LONGE"_s : u"PERTO"_s).setFont(fonte(8, true));
            for (int k = 0; k < 5; ++k)
                cab.addLabel({x0 + 12 + k * 16, y + 9, 16, 4}, titulos.at(k)).setFont(fonte(7, true));
            for (int olho = 0; olho < 2; ++olho) {
                const double yy = y + 14 + olho * 5;
                cab.addLabel({x0, yy, 12, 4}, olho == 0 ? u"O D"_s : u"O E"_s).setFont(fonte(8, true));
                for (int k = 0; k < 5; ++k)
                    cab.addLabel({x0 + 12 + k * 16, yy, 16, 4},
                                 ValorDaLente(receita->valores[bloco * 2 + olho][k]))
                        .setFont(fonte(8));
            }
        }
        cab.addLabel({2, y + 26, 15, 4}, u"Dr."_s).setFont(fonte(8, true));
        cab.addLabel({17, y + 26, 170, 4}, receita->doutor).setFont(fonte(8));
        cab.addLabel({2, y + 31, 15, 4}, u"OBS:"_s).setFont(fonte(8, true));
        cab.addLabel({17, y + 31, 175, 8}, receita->obs).setFont(fonte(8));
        y += alturaDaReceita;
    }
    struct Coluna
    {
        const char *titulo, *campo;
        double x, w;
    };
    static const Coluna colunas[] = {
        {"ITEM", "ITEM", 0, 10},       {"CÓDIGO", "CODIGO", 10, 16},  {"DESCRIÇÃO", "DESCRICAO", 26, 70},
        {"UND", "UND", 96, 10},        {"FABRICANTE", "MARCA", 106, 26}, {"QTDE", "QTDE", 132, 14},
        {"VALOR", "VALOR", 146, 16},   {"% Desc", "DESC", 162, 12},   {"TOTAL", "TOTAL", 174, 16},
        {"EMP", "EMP", 190, 6},
    };
    for (const Coluna &k : colunas)
        cab.addLabel({k.x, y + 3, k.w, 4}, QString::fromUtf8(k.titulo)).setFont(fonte(8, true));

    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 5);
    for (const Coluna &k : colunas)
        det.addLabel({k.x, 0.5, k.w, 4}, report::field(QString::fromLatin1(k.campo))).setFont(fonte(8));
    det.addLabel({26, 5, 160, 4}, report::field(u"OBS"_s)).setFont(fonte(7));
    // A note takes a second line; without one the line stays single.
    det.setBeforePrint([](report::BandEvent &e) {
        e.height = e.context.value(u"OBS"_s).toString().isEmpty() ? 5.0 : 10.0;
    });

    const Currency apagar = p.totven + p.acresc;
    report::Band &sum = r->addBand(BandKind::Summary, u"resumo"_s, 40);
    sum.addLine({0, 1}, {195.9, 1});
    sum.addLabel({0, 3, 15, 4}, u"OBS:"_s).setFont(fonte(8, true));
    sum.addLabel({15, 3, 110, 8}, p.obsDoPedido).setFont(fonte(8));
    const QStringList rotulos = receita
                                    ? QStringList{u"TOTAL:"_s, u"DESCONTOS:"_s, u"ACRESCIMO"_s, u"TOTAL A PAGAR:"_s,
                                                  u"ENTRADA:"_s, u"REST. A PAGAR:"_s}
                                    : QStringList{u"TOTAL:"_s, u"DESCONTOS:"_s, u"ACRESCIMENTO:"_s, u"Total do Pedido:"_s,
                                                  u"Entrada:"_s, u"Rest. A Pagar:"_s};
    const QList<Currency> valores{p.totpro, p.vdesc, p.acresc, apagar, p.entrada, apagar - p.entrada};
    for (int k = 0; k < rotulos.size(); ++k) {
        sum.addLabel({135, 3 + k * 5.0, 30, 4}, rotulos.at(k)).setFont(fonte(8, true));
        sum.addLabel({165, 3 + k * 5.0, 30, 4}, DinheiroExibido(valores.at(k))).setFont(fonte(8)).setAlignment(Qt::AlignRight);
    }
    if (receita) {
        sum.addLabel({0, 12, 40, 4}, u"FORMA DE PAGTO:"_s).setFont(fonte(8, true));
        sum.addLabel({40, 12, 80, 4}, p.defpg).setFont(fonte(8));
        sum.addLabel({0, 17, 40, 4}, u"PAGAMENTO EM:"_s).setFont(fonte(8, true));
        sum.addLabel({40, 17, 80, 4}, p.detpg).setFont(fonte(8));
    }
    sum.addLabel({0, 30, 60, 4}, c.separador.isEmpty() ? u"_________________________"_s : c.separador).setFont(fonte(8));
    sum.addLabel({65, 30, 60, 4}, c.conferente.isEmpty() ? u"_________________________"_s : c.conferente)
        .setFont(fonte(8));
    sum.addLabel({0, 34, 60, 4}, receita ? u"Ass. do Cliente"_s : u"Assinatura do Cliente"_s).setFont(fonte(8));
    sum.addLabel({65, 34, 60, 4}, receita ? u"Ass. do Vendedor"_s : u"Assinatura do Vendedor"_s).setFont(fonte(8));
    if (!receita)
        sum.addLabel({135, 34, 60, 4}, u"Sistema Vendrix"_s).setFont(fonte(7));
    return r;
}

} // namespace vx::sales::otica
