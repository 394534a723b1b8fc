#include "fiscal/nfse/emissao/CancelamentoDaNotaDeServico.h"
#include "fiscal/nfse/emissao/EnvioDaNotaDeServico.h"
#include "fiscal/nfse/emissao/MontagemDaNFSe.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/AbrasfStandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"
#include "tests/support/nfse/SaoPauloStandIn.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Invoice 41 of company 1 (sale 500, two service lines served 2 and 1) sent
// to the test member's city, whose stand-in issued it as note 1001;
// invoice 42 concluded and never sent.
class CancelamentoDaNotaDeServicoTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'SERVICOS LTDA')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI) VALUES (7, 1, 'MARIA', '12345678909')"_s);
        db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, SERIE, ENV, ST, NRVEN, EMPVEN, CDCLI, EMPCLI, VLNF) VALUES "
                     "(1, 41, '1', 'N', 'A', 500, 1, 7, 1, 180), (1, 42, '1', 'N', 'A', 0, 1, 7, 1, 50)"_s);
        // The database assigns AUTOCOD, so it is read back here for the item lines to point to
        // their invoice through CODNF.
        const int nota = db().scalar(u"SELECT AUTOCOD FROM T_NFSV WHERE NUMNF = 41"_s).toInt();
        db().command(u"INSERT INTO T_ITNFSV (CDEMP, NUMNF, SERIE, CDITEM, QTDE, CODNF, REGITSVEN, EMPVEN, _ST) VALUES "
                     "(1, 41, '1', 100, 2, ?, 11, 1, 'A'), (1, 41, '1', 101, 1, ?, 12, 1, 'A'), "
                     "(1, 41, '1', 102, 3, ?, 13, 1, 'A')"_s,
                     {nota, nota, nota});
        // Only items 100 and 101 are marked as services. Item 102 has a blank SERVICOSN, which
        // makes its line the product line that cancelling must not give back.
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, SERVICOSN) VALUES (100, 1, 'INSTALACAO', 'S'), "
                     "(101, 1, 'MANUTENCAO', 'S'), (102, 1, 'CABO', '')"_s);
        // Register 12 is the edge case: only 0.5 is served while its invoice line has 1, so a
        // plain subtraction would give -0.5.
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, EMPVEN, NRVEN_IV, CDITEM_IV, EMPITEM, QTDESOL_IV, QTDEATE_IV) "
                     "VALUES (11, 1, 500, 100, 1, 2, 2), (12, 1, 500, 101, 1, 1, 0.5), (13, 1, 500, 102, 1, 3, 3)"_s);
        MembroDeTesteNFSe::PrepararNaCidadeDeTeste(nfse.Configuracoes(), ssl, cidade.url());
        // The namespace keys are appended to the city's own text, so they are read as part of its
        // section.
        nfse.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(
            MembroDeTesteNFSe::CidadeDeTeste(cidade.url()) +
            u"ProNameSpace=http://www.abrasf.org.br/nfse.xsd\nHomNameSpace=http://www.abrasf.org.br/nfse.xsd\n"_s));
        // Ignores the row it is given and builds the definition anew on each call. The synchronous
        // lot, the asynchronous lot and the queries are added to the default one.
        nfse.DefinicaoDoProvedor = [](const nfse::LinhaDoProvedor &) {
            vx::IniFile d = vx::IniFile::fromText(MembroDeTesteNFSe::DefinicaoPadrao());
            MembroDeTesteNFSe::OferecerLoteSincrono(d);
            MembroDeTesteNFSe::OferecerAssincronoEConsultas(d);
            return d;
        };
        // Set once the city table and the provider definition are in place, since the code is what
        // picks the city out of that table.
        nfse.Configuracoes().Geral().setCodigoMunicipio(9990001);
        nfse::TNFSe documento;
        // The RPS carries the invoice's number but series 85, not the row's series 1. The city
        // answers with a number of its own, 1001, so the tests can tell the two numbers apart.
        documento.IdentificacaoRps.Numero = u"41"_s;
        documento.IdentificacaoRps.Serie = u"85"_s;
        documento.Servico.Discriminacao = u"Instalação de rede"_s;
        documento.Servico.Valores.ValorServicos = dfe::Decimal::fromInt(180);
        nfse::EnvioDaNotaDeServico envio(db(), nfse, pasta.path(), relogio);
        const auto r = envio.Enviar(1, 41, documento);
        ASSERT_TRUE(r.gravada) << r.resposta.erros.join(u'\n').toStdString() << cidade.Falhas().join(u'\n').toStdString();
    }
    // Finding a row by NUMNF alone is enough, because each seeded invoice has a different number.
    int chave(int numnf) { return db().scalar(u"SELECT AUTOCOD FROM T_NFSV WHERE NUMNF = ?"_s, {numnf}).toInt(); }
    QString coluna(const char *nome, int numnf = 41)
    {
        // A column name cannot be a bound parameter, so it is put into the text while the number
        // is bound. Trimming keeps blank padding out of the comparisons.
        return db().scalar(u"SELECT %1 FROM T_NFSV WHERE NUMNF = ?"_s.arg(QLatin1String(nome)), {numnf}).toString().trimmed();
    }
    double servida(int registro)
    {
        return db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = ?"_s, {registro}).toDouble();
    }
    const QString motivo = u"Serviço cobrado em duplicidade"_s;
    // Later than the clock used for the send, so a DTCANC of 02/01/2027 09:30 can only come from
    // the time passed to GravarCancelamento.
    const QDateTime agora{QDate(2027, 1, 2), QTime(9, 30)};

    // Members are built in this order and destroyed in reverse. ssl has to stay ahead of nfse,
    // which is constructed from it.
    ScopedHome home;
    AbrasfStandIn cidade;
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    QTemporaryDir pasta;
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
};

TEST_P(CancelamentoDaNotaDeServicoTest, ANotaDaPrefeituraCanceladaPeloNumeroQueElaDeu)
{
    // idNota and the verification code were not seeded; they are on the row because the send in
    // semear recorded the city's answer.
    const nfse::NotaParaCancelar nota = nfse::LerNotaParaCancelar(db(), chave(41));
    EXPECT_TRUE(nota.enviada);
    EXPECT_EQ(nota.idNota, u"1001"_s);
    // Position 1 of the list is code 2, as the check below shows; positions count from zero and
    // are not the codes themselves.
    const nfse::TInfCancelamento pedido = nfse::PedidoDeCancelamento(nota, nfse::CodigosDeCancelamento().at(1), motivo);
    EXPECT_EQ(pedido.NumeroNFSe, u"1001"_s) << "the city's number, not the invoice's 41";
    EXPECT_EQ(pedido.CodCancelamento, u"2"_s);
    EXPECT_EQ(pedido.CodVerificacao, u"CV1001"_s);
    EXPECT_EQ(pedido.CNPJCPFTomador, u"12345678909"_s);

    const nfse::RespostaDoCancelamento r = nfse::CancelarNaPrefeitura(nfse, pedido);
    ASSERT_TRUE(r.cancelada()) << r.erros.join(u'\n').toStdString() << cidade.Falhas().join(u'\n').toStdString();
    EXPECT_TRUE(cidade.Operacoes().contains(u"CancelarNfse"_s)) << cidade.Operacoes().join(u',').toStdString();
    QString enviado;
    for (const QString &m : cidade.Mensagens())
        if (m.contains(u"CancelarNfseEnvio"_s))
            enviado = m;
    EXPECT_TRUE(enviado.contains(u"<Numero>1001</Numero>"_s)) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(u"<CodigoCancelamento>2</CodigoCancelamento>"_s)) << enviado.toStdString();

    // All three invoice lines become C, but only service lines return their quantity to the sale:
    // register 11 goes from 2 - 2 to 0, register 12 from 0.5 - 1 stops at 0, and register 13 keeps
    // its 3.
    nfse::GravarCancelamento(db(), nota, motivo, u"ANA"_s, agora);
    EXPECT_EQ(coluna("ST"), u"C"_s);
    EXPECT_EQ(coluna("MOTIVOCANC"), motivo);
    EXPECT_EQ(coluna("USUCANC"), u"ANA"_s);
    EXPECT_EQ(db().scalar(u"SELECT DTCANC FROM T_NFSV WHERE NUMNF = 41"_s).toDateTime().toString(u"dd/MM/yyyy hh:mm"_s),
              u"02/01/2027 09:30"_s);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 41 AND _ST = 'C'"_s).toInt(), 3);
    EXPECT_DOUBLE_EQ(servida(11), 0.0) << "the served quantity given back";
    EXPECT_DOUBLE_EQ(servida(12), 0.0) << "never below nothing";
    EXPECT_DOUBLE_EQ(servida(13), 3.0) << "a product line the conclusion never counted stays";
    // nota is the same value that was accepted a moment ago, so this refusal comes from the
    // current state of the row. Otherwise a repeated call could give the quantities back twice.
    EXPECT_THROW(nfse::GravarCancelamento(db(), nota, motivo, u"ANA"_s, agora), Error) << "cancelled once";
    EXPECT_THROW(nfse::LerNotaParaCancelar(db(), chave(41)), Error);
}

TEST_P(CancelamentoDaNotaDeServicoTest, APrefeituraQueRecusaNadaCancela)
{
    // Set after semear has run, so the send succeeded normally and only the cancellation meets the
    // error answer.
    cidade.setCaso(AbrasfStandIn::Caso::Erros);
    const nfse::NotaParaCancelar nota = nfse::LerNotaParaCancelar(db(), chave(41));
    const nfse::RespostaDoCancelamento r =
        nfse::CancelarNaPrefeitura(nfse, nfse::PedidoDeCancelamento(nota, nfse::CodigosDeCancelamento().at(0), motivo));
    EXPECT_FALSE(r.cancelada());
    EXPECT_TRUE(r.erros.join(u'\n').contains(u"E4"_s)) << r.erros.join(u'\n').toStdString();
    // CancelarNaPrefeitura gets no database, so a refusal leaves the row as it was as long as the
    // caller does not go on to GravarCancelamento.
    EXPECT_EQ(coluna("ST"), u"A"_s);
}

// The row, its lines and the sale's lines change together or not at all.
TEST_P(CancelamentoDaNotaDeServicoTest, OCancelamentoGravaTudoOuNada)
{
    const nfse::NotaParaCancelar nota = nfse::LerNotaParaCancelar(db(), chave(41));
    // The condition holds for every row, so the first update of a sale line fails. The city is not
    // involved here: only the database step is under test.
    injectFailure(db(), u"T_ITSVEN"_s, u"UPDATE"_s, u"1 = 1"_s);
    EXPECT_ANY_THROW(nfse::GravarCancelamento(db(), nota, motivo, u"ANA"_s, agora));
    // Removed before the checks, which then read the tables as the failed call left them.
    removeInjectedFailure(db(), u"T_ITSVEN"_s);
    EXPECT_EQ(coluna("ST"), u"A"_s);
    EXPECT_TRUE(coluna("MOTIVOCANC").isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITNFSV WHERE NUMNF = 41 AND _ST = 'C'"_s).toInt(), 0);
    EXPECT_DOUBLE_EQ(servida(11), 2.0);
}

TEST_P(CancelamentoDaNotaDeServicoTest, RecusasAntesDePedirOCancelamento)
{
    // Never sent: nothing at the city, the invoice is read to be cancelled here.
    const nfse::NotaParaCancelar naoEnviada = nfse::LerNotaParaCancelar(db(), chave(42));
    // enviada tells the caller whether the city has to be asked at all; for this invoice the
    // cancellation would be recorded in the database alone.
    EXPECT_FALSE(naoEnviada.enviada);
    // A send that got no answer: the city may hold the note.
    db().command(u"UPDATE T_NFSV SET ENVIOTENTADO = ? WHERE NUMNF = 42"_s, {agora});
    // Caught by hand because the text matters: another Error, such as the one for a missing row,
    // must not pass for this refusal.
    try {
        nfse::LerNotaParaCancelar(db(), chave(42));
        ADD_FAILURE() << "a note the city may hold is not cancelled here";
    } catch (const Error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u"sem resposta"_s)) << e.what();
    }
    EXPECT_THROW(nfse::LerNotaParaCancelar(db(), 999999), Error);
    // The length counts after trimming: 12 characters remain of the 16 typed, which is too few.
    EXPECT_THROW(nfse::MotivoDoCancelamento(u"  curto demais  "_s), Error);
    // One run of 256 characters is over the upper limit, and the reason is refused rather than
    // cut.
    EXPECT_THROW(nfse::MotivoDoCancelamento(QString(256, u'x')), Error);
    // Outer blanks are dropped and inner runs shrink to one, so the text to store is the cleaned
    // one that is returned.
    EXPECT_EQ(nfse::MotivoDoCancelamento(u"  Serviço   não prestado ao cliente "_s), u"Serviço não prestado ao cliente"_s);
}

VX_DB_TEST_SUITE(CancelamentoDaNotaDeServicoTest);

// São Paulo's own system, as the program that stands in for it serves it:
// invoice 41 sent as RPS 41 became its note 1001, which the cancellation
// names; the city cancels a note once.
class CancelamentoEmSaoPauloTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'SERVICOS LTDA')"_s);
        // No sale and no item lines, so this invoice also shows that a cancellation can be
        // recorded when there is nothing to give back.
        db().command(u"INSERT INTO T_NFSV (CDEMP, NUMNF, SERIE, ENV, ST, VLNF) VALUES (1, 41, '1', 'N', 'A', 150)"_s);
        // The provider has to be registered before the city code is set, because São Paulo's
        // system is not described by a definition as the test member is. The check on Provider()
        // below stops the seeding if none was found.
        nfse::RegistrarProvedoresProprios();
        nfse.Configuracoes().setCidades(nfse::TabelaDeCidadesNFSe::DoTexto(prefeitura.SecaoDaCidade()));
        MembroDeTesteNFSe::PrepararEmissorDeTeste(nfse.Configuracoes(), ssl);
        nfse.Configuracoes().Geral().setCodigoMunicipio(3550308);
        ASSERT_NE(nfse.Provider(), nullptr);

        nfse::DadosDaMontagem d;
        d.numero = d.lote = u"41"_s;
        // The totals agree with the single line further down, 1 x 150 = 150, and with the VLNF of
        // the seeded row.
        d.nota.vlServ = d.nota.base = d.nota.vlnf = Currency::fromInt(150);
        nfse::LinhaDaNFSe l;
        l.item.codserv = u"14.01"_s;
        l.item.deitem = u"CONSERTO"_s;
        l.item.qtde = Currency::fromInt(1);
        l.item.preco = l.item.baseCalculo = Currency::fromInt(150);
        l.cnae = u"14.01"_s;
        l.defat = u"Conserto de balança"_s;
        d.linhas.push_back(l);
        d.tomador.cnpjCpf = u"12345678909"_s;
        d.tomador.decli = u"Cliente"_s;
        d.tomador.endcli = u"AVENIDA BRASIL"_s;
        d.tomador.estcli = u"SP"_s;
        // Issuer data comes from the configuration rather than from literals, so the document
        // names the same issuer that PrepararEmissorDeTeste set up.
        d.empresa.cnpj = nfse.Configuracoes().Geral().Emitente.CNPJ;
        d.empresa.inscMun = nfse.Configuracoes().Geral().Emitente.InscMun;
        d.empresa.razao = u"Servicos Ltda"_s;
        d.empresa.estado = u"SP"_s;
        // Issuer, place of service and customer share one city code.
        d.empresa.ibge = d.cidadeDoServico = d.destIbge = u"3550308"_s;
        d.provedor = nfse.Configuracoes().Geral().Provedor;
        d.agora = QDateTime(QDate(2026, 12, 30), QTime(10, 0));
        // A fixed draw in place of a random one keeps the assembled document the same on every
        // run.
        d.sorteio = [] { return 12345678; };
        nfse::EnvioDaNotaDeServico envio(db(), nfse, pasta.path(), relogio);
        const auto r = envio.Enviar(1, 41, nfse::MontarNFSe(d));
        ASSERT_TRUE(r.gravada) << r.resposta.erros.join(u'\n').toStdString()
                               << prefeitura.Falhas().join(u'\n').toStdString();
    }

    ScopedHome home;
    SaoPauloStandIn prefeitura;
    dfe::TDFeSSL ssl;
    nfse::TVIVoNFSeX nfse{ssl};
    QTemporaryDir pasta;
    RelogioFixo relogio{QDateTime(QDate(2026, 12, 30), QTime(10, 0))};
};

TEST_P(CancelamentoEmSaoPauloTest, ANotaDaCidadeCanceladaUmaVez)
{
    const int autocod = db().scalar(u"SELECT AUTOCOD FROM T_NFSV WHERE NUMNF = 41"_s).toInt();
    const nfse::NotaParaCancelar nota = nfse::LerNotaParaCancelar(db(), autocod);
    EXPECT_EQ(nota.idNota, u"1001"_s);
    const nfse::TInfCancelamento pedido =
        nfse::PedidoDeCancelamento(nota, nfse::CodigosDeCancelamento().at(0), u"Serviço não prestado ao cliente"_s);
    const nfse::RespostaDoCancelamento r = nfse::CancelarNaPrefeitura(nfse, pedido);
    ASSERT_TRUE(r.cancelada()) << r.erros.join(u'\n').toStdString() << prefeitura.Falhas().join(u'\n').toStdString();
    EXPECT_EQ(prefeitura.Canceladas(), QStringList{u"1001"_s});
    // The component asks for the note after cancelling it: the city has it cancelled.
    EXPECT_TRUE(prefeitura.Falhas().isEmpty()) << prefeitura.Falhas().join(u'\n').toStdString();
    // The exact list, in order: one request from the send in semear, then two from the single call
    // to CancelarNaPrefeitura.
    EXPECT_EQ(prefeitura.Operacoes(),
              (QStringList{u"EnvioRPSRequest"_s, u"CancelamentoNFeRequest"_s, u"ConsultaNFeRequest"_s}));
    // Guards the index below, which would be -1 on an empty list. The last note is taken because
    // the query made after the cancellation is what brings the cancelled status.
    ASSERT_GE(nfse.NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse.NotasFiscais().Items(nfse.NotasFiscais().Count() - 1).NFSe().SituacaoNfse,
              nfse::TStatusNFSe::snCancelado);
    // The reason is taken from the request, so the row stores the same text that went into it.
    nfse::GravarCancelamento(db(), nota, pedido.MotCancelamento, u"ANA"_s, relogio.now());
    EXPECT_EQ(db().scalar(u"SELECT ST FROM T_NFSV WHERE NUMNF = 41"_s).toString().trimmed(), u"C"_s);

    // Asked again, the city refuses: the note is cancelled already.
    const nfse::RespostaDoCancelamento outra = nfse::CancelarNaPrefeitura(nfse, pedido);
    EXPECT_FALSE(outra.cancelada());
    EXPECT_TRUE(outra.erros.join(u'\n').contains(u"já cancelada"_s)) << outra.erros.join(u'\n').toStdString();
    EXPECT_EQ(prefeitura.Canceladas(), QStringList{u"1001"_s});
}

VX_DB_TEST_SUITE(CancelamentoEmSaoPauloTest);

} // namespace
} // namespace vx::test
