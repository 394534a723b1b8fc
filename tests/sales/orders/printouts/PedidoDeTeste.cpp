#include "tests/sales/orders/printouts/PedidoDeTeste.h"
#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace vx::test {

using procedures::Parameters;

namespace {

// Builds a sale line with defaults that the caller overrides with set(), as the kit's materials do
// with "MP" and the cement with "entimed_sn". The location fills both cdemp_iv and empitem, while
// empven stays 1: a line with local 2 is supplied by company 2 but still sold by company 1. The
// one price goes into both precven_iv and precpra_iv.
Parameters item(int local, int cditem, const char *descricao, const char *qtde, const char *preco, const char *und,
                const char *marca)
{
    return {{"cdemp_iv", local},     {"cditem_iv", cditem}, {"deitem_iv", descricao}, {"qtdeSol_iv", qtde},
            {"precven_iv", preco},  {"precpra_iv", preco}, {"unditem_iv", und},      {"marca_iv", marca},
            {"Status_iv", "E"},     {"cdven_iv", 3},       {"empitem", local},       {"empven", 1},
            {"custo_iv", "1.00"},   {"MP", "N"},           {"st", "S"},              {"entimed_sn", "N"},
            {"emisven_iv", QDateTime(QDate(2024, 3, 25), QTime(10, 30))}};
}

// Holds the stock-requisition half of a line. Its location, product and quantity must match the
// item() it is paired with, since both are typed separately.
Parameters requisicao(int local, int cditem, const char *qtde, const char *descricao)
{
    return {{"cdemp", local},   {"cditem", cditem}, {"qtde", qtde},         {"status_v", "A"},
            {"restringe_v", "N"}, {"empitem", local}, {"empven", 1}, {"deitem_iv", descricao}};
}

} // namespace

// Seeds in three steps whose order matters: the master rows are committed, the sale is written,
// and the foreign rows come last because they need the order number.
void PedidoDeTeste::semear()
{
    Session &s = db();
    {
        Transaction tx(s);
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, DEEMP, APELIDO, CNPJEMP, ENDEMP, NUMEMP, BAIEMP, CIDEMP, ESTEMP, "
                  "DDDEMP, FONEMP, IMPMPNOPV, VERPRCMP, CONSULTARFONE, IMPEXPED, IMPIMEDI, STIMPEXP, IMPREQENTLOJAS, "
                  "TIPOEMP) VALUES (1, 'LOJA CENTRO', 'LOJA CENTRO MATERIAIS LTDA', 'CENTRO', '12345678000195', "
                  "'RUA XV DE NOVEMBRO', '100', 'CENTRO', 'CURITIBA', 'PR', '41', '33334444', 'S', 'N', 'S', 'EXP1', "
                  "'IMED1', 'TODAS', 'S', '01'), "
                  "(2, 'FILIAL NORTE', 'FILIAL NORTE LTDA', 'NORTE', '', 'AV BRASIL', '9', 'BOA VISTA', 'CURITIBA', "
                  "'PR', '41', '30001111', 'N', 'N', 'N', 'EXP2', 'IMED2', 'TODAS', 'N', '01'), "
                  "(5, 'DEPOSITO SUL', 'DEPOSITO SUL LTDA', 'SUL', '', 'RUA DO PORTO', '7', 'REBOUCAS', 'CURITIBA', "
                  "'PR', '41', '30002222', 'N', 'N', 'N', 'EXP5', 'IMED5', 'TODAS', 'N', '01')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DDDCLI, FONECLI, CELCLI, ENDCLI, NUMCLI, BAICLI, COMPCLI, "
                  "CEPCLI, CIDCLI, ESTCLI, PREFCLI, CNPJ_CPFCLI, INSC_RGCLI, RESPCLI, FAXCLI) VALUES "
                  "(55, 1, 'JOSE DA SILVA', '41', '999887766', '988776655', 'RUA DAS PALMEIRAS', '50', 'BATEL', "
                  "'APTO 12', '80420000', 'CURITIBA', 'PR', 'PERTO DA IGREJA', '12345678909', '1234567', 'MARIA', "
                  "'4133330000')"_s);
        s.command(u"INSERT INTO T_VENDE (CDVEN, DEVEN, RAMAL) VALUES (3, 'ANA PAULA DE OLIVEIRA', '988887777')"_s);
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG) VALUES (7, '30/60/90 DIAS')"_s);
        // The shares add up to exactly 100: 33.33 + 33.33 + 33.34, the last instalment taking the
        // odd cent.
        s.command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (7, 30, 33.33, 1), "
                  "(7, 60, 33.33, 2), (7, 90, 33.34, 3)"_s);
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (1, 'Dinheiro', 'S'), (2, 'Cartao de credito', 'S')"_s);
        // Product 40 is registered with a description that stops after "M2 ", while its sale line
        // further down goes on to "POR DEMAO". The two texts differ, so a paper shows which one it
        // took.
        s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MRCITEM, OBSITEM, COD_DO_FAB, SERVICOSN) VALUES "
                  "(10, 1, 'MARTELO UNHA 27MM', 'UN', 'TRAMONTINA', 'CABO DE MADEIRA', 'T-27', 'N'), "
                  "(20, 1, 'KIT PORTAO', 'KT', 'PROPRIA', '', '', 'N'), "
                  "(21, 1, 'DOBRADICA REFORCADA', 'UN', 'PAPAIZ', '', 'P-3', 'N'), "
                  "(22, 1, 'PARAFUSO 5/16', 'UN', 'CISER', '', '', 'N'), "
                  "(30, 1, 'CIMENTO CP II 50KG', 'SC', 'VOTORAN', '', '', 'N'), "
                  "(40, 2, 'TINTA ACRILICA FOSCA BRANCO NEVE 18 LITROS RENDE ATE 380 M2 ', 'GL', 'SUVINIL', '', '', 'N'), "
                  "(50, 5, 'SERROTE 22 POLEGADAS', 'UN', 'STARRETT', '', '', 'N')"_s);
        // The balance rows exist from the products' registration on: their storage places.
        for (const auto &[local, cditem, endereco] :
             {std::tuple{1, 10, "A1-P2"}, std::tuple{1, 21, "B3"}, std::tuple{1, 22, "B4"}, std::tuple{2, 40, "DEP-7"},
              std::tuple{5, 50, "G-01"}})
            s.command(u"UPDATE T_SALDOIT SET ENDEST = ? WHERE CDITEM = ? AND CDEMP = ?"_s,
                      {QString::fromLatin1(endereco), cditem, local});
        tx.commit();
    }

    VendaCompleta v;
    v.idTerminal = NovoIdDeVenda();
    // The totals are typed, not computed, and must follow the lines: 2 x 35.50 + 120.00 + 3 x
    // 32.90 + 189.90 + 50.00 = 529.60, less the 4.90 discount gives 524.70.
    v.cabecalho = {{"cdemp_v", 1},     {"cdcli_v", 55},       {"empcli", 1},          {"cdfpg_v", 7},
                   {"cdtpg_v", 1},     {"cdven_v", 3},        {"tpent", "E"},         {"restringe_v", "N"},
                   {"totpro_V", "529.60"}, {"vdesc_v", "4.90"}, {"totven_v", "524.70"}, {"status_v", "A"},
                   {"codusu_v", "CAIXA1"}, {"obsven_v", "LIGAR ANTES DE ENTREGAR"}, {"pesovol_v", "62.5"},
                   {"przent_v", QDate(2024, 3, 28)}, {"nrpedcli_v", ""}, {"hostname", "PDV01"}, {"ip", "10.0.0.5"}};
    // Appends a line and returns a pointer into v.itens. The next append may move the elements, so
    // the pointer must be used before linha is called again.
    const auto linha = [&](Parameters p, std::optional<Parameters> baixa) {
        ItemDaVendaCompleta i;
        i.item = std::move(p);
        i.baixa = std::move(baixa);
        v.itens << i;
        return &v.itens.last();
    };
    Parameters martelo = item(1, 10, "MARTELO UNHA 27MM", "2", "35.50", "UN", "TRAMONTINA");
    martelo.set(u"QtdeAte_iv"_s, "0.65");
    martelo.set(u"NumSerie"_s, "CABO FIBRA");
    martelo.set(u"obs"_s, "EMBRULHAR");
    linha(martelo, requisicao(1, 10, "2", "MARTELO UNHA 27MM"));
    Parameters kit = item(1, 20, "KIT PORTAO", "1", "120.00", "KT", "PROPRIA");
    kit.set(u"TemForm"_s, "S");
    ItemDaVendaCompleta *composto = linha(kit, requisicao(1, 20, "1", "KIT PORTAO"));
    // The materials hang from the kit's line instead of being lines of their own. Their 3 x 15.00
    // + 12 x 0.50 = 51.00 is not part of the order's total, which counts the kit at 120.00.
    for (const auto &[cditem, nome, qtde, preco] :
         {std::tuple{21, "DOBRADICA REFORCADA", "3", "15.00"}, std::tuple{22, "PARAFUSO 5/16", "12", "0.50"}}) {
        Parameters mp = item(1, cditem, nome, qtde, preco, "UN", cditem == 21 ? "PAPAIZ" : "CISER");
        mp.set(u"MP"_s, "S");
        composto->materiasPrimas << mp;
    }
    Parameters cimento = item(1, 30, "CIMENTO CP II 50KG", "3", "32.90", "SC", "VOTORAN");
    cimento.set(u"entimed_sn"_s, "S");
    cimento.set(u"QtdeAte_iv"_s, "50");
    linha(cimento, requisicao(1, 30, "3", "CIMENTO CP II 50KG"));
    linha(item(2, 40, "TINTA ACRILICA FOSCA BRANCO NEVE 18 LITROS RENDE ATE 380 M2 POR DEMAO", "1", "189.90", "GL",
               "SUVINIL"),
          requisicao(2, 40, "1", "TINTA ACRILICA FOSCA BRANCO NEVE 18 LITROS RENDE ATE 380 M2 POR DEMAO"));
    Parameters serrote = item(5, 50, "SERROTE 22 POLEGADAS", "1", "50.00", "UN", "STARRETT");
    // The whole discount of the order comes from this line: 9.8% of 50.00 is 4.90, the header's
    // vdesc_v.
    serrote.set(u"perdes_iv"_s, "9.8");
    linha(serrote, requisicao(5, 50, "1", "SERROTE 22 POLEGADAS"));
    v.endereco = Parameters{{"cdemp", 1},      {"ende", "AV SETE DE SETEMBRO 3000 BLOCO B"}, {"complem", "FUNDOS"},
                            {"cep", "80230-000"}, {"bair", "REBOUCAS"}, {"cida", "CURITIBA"}, {"uf", "PR"},
                            {"pref", "AO LADO DA PADARIA"}};
    PagamentoDaVenda dinheiro;
    dinheiro.cdtpg = 1;
    // Cash 424.70 and card 100.00 cover the 524.70 due.
    dinheiro.valor = *Currency::parseInvariant(u"424.70");
    dinheiro.cdusu = u"CAIXA1"_s;
    dinheiro.nrcx = 1;
    PagamentoDaVenda cartao = dinheiro;
    cartao.cdtpg = 2;
    cartao.valor = *Currency::parseInvariant(u"100.00");
    v.pagamentos << dinheiro << cartao;
    // VLRPGDINH is the cash handed over: 424.70 kept plus 5.00 of change makes 429.70.
    v.atualizacaoFinal = {{u"VLRTROCO"_s, u"5.00"_s},
                          {u"VLRPGDINH"_s, u"429.70"_s},
                          {u"QTDIMPRES"_s, 1},
                          {u"OBSLONGPED"_s, u"Portao de ferro pintado de branco. Tocar a campainha duas vezes e "
                                            "aguardar; o cliente pede que a entrega seja feita pela rua lateral."_s}};
    m_pedido = GravarVendaCompleta(db(), v, m_relogio).nrven;
    // On failure this returns from semear at once, so the rows below are never inserted under an
    // invalid number.
    ASSERT_GT(m_pedido, 0);

    // Rows of company 9 under the same number: an address and a payment that are not this order's.
    Transaction tx(s);
    s.command(u"INSERT INTO T_ENDENT (CDEMP, NRVEN, ENDE, BAIR, NOME) VALUES (9, ?, 'RUA DE OUTRA LOJA', 'LONGE', "
              "'OUTRO NOME')"_s,
              {m_pedido});
    // A query by NRVEN alone would add this 999 and find 1523.70 paid instead of 524.70.
    s.command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, CDTPG, VALOR, EMPVEN) VALUES (9, ?, 2, 999, 9)"_s, {m_pedido});
    tx.commit();
}

// The company settings are copied by hand from the T_EMP row of company 1, not read from the
// database, so a change to either must be made in both.
sales::impressos::AmbienteDeImpressao PedidoDeTeste::ambiente(const QString &modo) const
{
    sales::impressos::AmbienteDeImpressao a;
    a.modo = modo;
    a.empresa = 1;
    a.impmpnopv = u"S"_s;
    a.tipoemp = u"01"_s;
    a.pedcados = u"N"_s;
    a.impexped = u"EXP1"_s;
    a.impimedi = u"IMED1"_s;
    a.stimpexp = u"TODAS"_s;
    a.impreqentlojas = u"S"_s;
    a.consultarfone = u"S"_s;
    a.usuario = u"CAIXA1"_s;
    a.codcons = 1;
    a.itemcomple = u"S"_s;
    a.mostraprcdesc = u"N"_s;
    a.ordsepreg = u"S"_s;
    a.impsomentereq = u"N"_s;
    a.diasvalorc = 7;
    a.agora = m_relogio.now();
    // This is 65 seconds after the fixed clock's 10:30:00, so a printed time with seconds or
    // minutes tells which of the two clocks it came from.
    a.agoraDoServidor = QDateTime(QDate(2024, 3, 25), QTime(10, 31, 5));
    a.ip = u"10.0.0.5"_s;
    return a;
}

namespace {

// Replaces the whole settings file, dropping earlier entries, and returns the same port text it
// wrote. A file that cannot be opened throws, which stops the construction of CupomNoStandIn.
QString GravarPortaDoCupom(quint16 portaDoStandIn)
{
    const QString porta = u"TCP:127.0.0.1:%1"_s.arg(portaDoStandIn);
    QFile ini(VendrixHome::file(VendrixHome::programName() + u".ini"_s));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("the terminal's settings file cannot be written");
    ini.write(u"[CONFIG]\r\nModelo=1\r\nPorta=%1\r\n"_s.arg(porta).toLatin1());
    return porta;
}

} // namespace

CupomNoStandIn::CupomNoStandIn()
    : porta(GravarPortaDoCupom(impressora.porta())), empresa(std::make_shared<TT_EMP>()),
      cupom([e = empresa] { return std::shared_ptr<const TT_EMP>(e); })
{
    empresa->SetCDEMP(1);
}

void CompararComOuro(const QString &pasta, const QByteArray &obtido)
{
    // The literals are joined at compile time, so VX_ORDERS_TEST_DATA must be defined as a quoted
    // string.
    compareWithGolden(QStringLiteral(VX_ORDERS_TEST_DATA "/") + pasta + QStringLiteral("/esperado.txt"), obtido);
}

bool GravarModoDoTerminal(const QString &modo)
{
    QFile cfl(VendrixHome::file(QStringLiteral("cfl.sys")));
    // WriteOnly alone also truncates in Qt, so a mode left by an earlier call does not survive.
    if (!cfl.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder cp1252("windows-1252");
    // QFile::write returns -1 on error. An empty mode still writes its line ending and counts as
    // success.
    return cfl.write(cp1252.encode(modo + QStringLiteral("\r\n"))) >= 0;
}

QList<QByteArray> PapeisNoStandIn(const PrinterStandIn &impressora)
{
    QList<QByteArray> papeis;
    // The match is on the job's raw bytes and is case-sensitive; a paper with neither word is
    // dropped silently, and one with both is added once.
    for (const QByteArray &t : impressora.trabalhos())
        if (t.contains("VENDAS") || t.contains("REQUISICAO"))
            papeis << t;
    return papeis;
}

QByteArray bytesDasLinhas(const QStringList &linhas)
{
    QStringEncoder w1252("windows-1252");
    QByteArray b;
    // An empty string still yields a line ending, so "A" followed by "" gives five bytes, while an
    // empty list gives none.
    for (const QString &l : linhas)
        b += w1252.encode(l + QStringLiteral("\r\n"));
    return b;
}

} // namespace vx::test
