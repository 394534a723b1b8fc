// A supplier's NF-e becomes a pre-received entry note only when it is
// genuine and addressed to the company; the registration and the recording
// stand or fall together.
#include "core/migration/DadosIniciais.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/sintegra/GeracaoDoSintegra.h"
#include "stock/purchasing/CustoDaNota.h"
#include "stock/purchasing/ImportacaoDaNFe.h"
#include "tests/stock/purchasing/RecebimentoFixture.h"
#include "fiscal/nfe/component/ConferenciaDaAutorizacao.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "tests/support/NFeAssinadaDeTeste.h"
#include "tests/support/SefazStandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/TestIcpBrasil.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include "vx_source_dir.h"

namespace vx::test {
namespace {

using namespace Qt::StringLiterals;
using stock::ImportarTextoDaNFe;
using stock::OpcoesDaImportacao;

QString fixture()
{
    QFile f(QStringLiteral(VX_SOURCE_DIR "/tests/fiscal/nfe/data/fornecedor-4.00-nfeproc.xml"));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing");
    return QString::fromUtf8(f.readAll()).trimmed();
}

const TestCertificate &certificado(TestIcpBrasil::Pedido p = {}) { return TestIcpBrasil::instance().certificado(p); }

nfe::TConfiguracaoNotasFiscais configuracao()
{
    nfe::TConfiguracaoNotasFiscais c = stock::ConfiguracaoDaImportacao();
    c.ArquivoRaizesICPBrasil = TestIcpBrasil::instance().caFile();
    return c;
}

QString trocar(QString xml, const QString &de, const QString &para)
{
    EXPECT_TRUE(xml.contains(de)) << de.toStdString();
    return xml.replace(xml.indexOf(de), de.size(), para);
}

// A second infNFe with other totals beside the signed one, under its Id.
QString envolvida(QString xml)
{
    const qsizetype a = xml.indexOf(u"<infNFe "_s), b = xml.indexOf(u"</infNFe>"_s) + 9;
    QString forjada = xml.mid(a, b - a);
    forjada.replace(u"<vNF>1581.60</vNF>"_s, u"<vNF>1.00</vNF>"_s);
    return xml.insert(a, forjada);
}

const QString kChave = u"35240511222333000181550010000123451123456786"_s;

Currency quantia(const char *texto) { return *Currency::parseInvariant(QString::fromLatin1(texto)); }

// The shop of the goods-receipt tests is the invoice's recipient.
class ImportacaoTest : public RecebimentoTest
{
protected:
    void SetUp() override
    {
        RecebimentoTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"UPDATE T_EMP SET CNPJEMP = '45.723.174/0001-10', IEEMP = '454.000.000.111', ALIQINTERNA = 18 "
                     "WHERE CDEMP = 1"_s);
        // The shop's rows were written with keys of their own.
        AlinharIdentidade(db(), u"T_ITENS"_s, u"CDITEM"_s);
        AlinharIdentidade(db(), u"T_FOR"_s, u"CDFOR"_s);
    }
    QString texto(const QString &sql, const QVariantList &valores = {}) { return db().scalar(sql, valores).toString(); }
    // Rows of every table an import writes.
    QList<qint64> linhas()
    {
        QList<qint64> out;
        for (const char *t : {"T_PDC", "T_ITPDC", "T_FOR", "T_ITENS", "T_CFOP", "T_SALDOIT", "T_DUPENT"})
            out << contar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(t));
        return out;
    }
    int importar(const QString &xml, OpcoesDaImportacao o = {})
    {
        return ImportarTextoDaNFe(db(), xml, configuracao(), o, ambiente);
    }
    // Imports the genuine invoice over supplier `cdfor`, registered by hand
    // under `defor` with no tax id and registration `ie`: the note is that
    // supplier's and no other supplier is registered.
    int importarComOFornecedor(int cdfor, const QString &defor, const QString &ie)
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES (?, 1, ?, '', ?)"_s,
                     {cdfor, defor, ie});
        const qint64 fornecedores = contar(u"SELECT COUNT(*) FROM T_FOR"_s);
        const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
        EXPECT_GT(nrreq, 0);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR"_s), fornecedores) << "no second supplier";
        EXPECT_EQ(contar(u"SELECT CodFor FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), cdfor);
        return nrreq;
    }
};

TEST_P(ImportacaoTest, NotaGenuinaRegistraFornecedorProdutosEGravaANotaPreRecebida)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);

    // The supplier: long name whole, short name cut before the last blank
    // within 30, the telephone split into area code and number.
    const int cdfor = int(contar(u"SELECT CDFOR FROM T_FOR WHERE CNPJ_CPFFOR = '11222333000181'"_s));
    ASSERT_GT(cdfor, 0);
    EXPECT_EQ(texto(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}),
              u"DISTRIBUIDORA PAULISTA DE ALIMENTOS LTDA"_s);
    EXPECT_EQ(texto(u"SELECT FANT FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), u"DISTRIBUIDORA PAULISTA DE"_s);
    EXPECT_EQ(texto(u"SELECT INSC_RGFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), u"111222333444"_s);
    EXPECT_EQ(texto(u"SELECT DDDFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), u"11"_s);
    EXPECT_EQ(texto(u"SELECT FONEFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), u"33334444"_s);
    EXPECT_EQ(texto(u"SELECT ENDFOR FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), u"RUA DOS ATACADISTAS 1500"_s);
    // The rest of the address as the register keeps it: the postal code in
    // its eight digits, the leading zero of 03010-000 included.
    const struct
    {
        const char *coluna;
        QString esperado;
    } endereco[] = {{"CEPFOR", u"03010000"_s}, {"COMPEND", u"GALPAO 3"_s}, {"BAIFOR", u"BRAS"_s},
                    {"CIDFOR", u"SAO PAULO"_s}, {"ESTFOR", u"SP"_s},       {"USUCADFOR", u"XML"_s},
                    {"ATIVOFOR", u"S"_s}};
    for (const auto &c : endereco)
        EXPECT_EQ(texto(u"SELECT %1 FROM T_FOR WHERE CDFOR = ?"_s.arg(QString::fromLatin1(c.coluna)), {cdfor}).trimmed(),
                  c.esperado)
            << c.coluna;

    // The products: cost the taxable unit price, price twice it cut to cents.
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    const int cafe = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE COD_DO_FAB = 'CAFE500'"_s));
    for (int novo : {arroz, cafe}) {
        ASSERT_GT(novo, 0);
        ASSERT_NE(novo, 10);
        ASSERT_NE(novo, 20);
    }
    ASSERT_NE(arroz, cafe);
    EXPECT_EQ(dinheiro(u"SELECT CUSTO FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("20.575"));
    EXPECT_EQ(dinheiro(u"SELECT PRECO FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("41.14"));
    EXPECT_EQ(dinheiro(u"SELECT QTEMBITEM FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), m("6"));
    EXPECT_EQ(texto(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), u"000"_s);
    EXPECT_EQ(texto(u"SELECT COD_DO_FAB FROM T_ITENS WHERE CDITEM = ?"_s, {arroz}), u"7891000100103"_s)
        << "the supplier's 13-digit code whole";
    EXPECT_EQ(texto(u"SELECT CODCST FROM T_ITENS WHERE CDITEM = ?"_s, {cafe}), u"060"_s);
    EXPECT_EQ(texto(u"SELECT MRCITEM FROM T_ITENS WHERE CDITEM = ?"_s, {cafe}), u"DISTRIBUIDORA"_s);
    EXPECT_EQ(contar(u"SELECT CDFOR FROM T_ITENS WHERE CDITEM = ?"_s, {cafe}), cdfor);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDITEM IN (?, ?) AND SALDO = 0"_s, {arroz, cafe}), 4)
        << "a zero balance in both companies";
    EXPECT_EQ(texto(u"SELECT ENTSAI FROM T_CFOP WHERE CDCFOP = '1403'"_s), u"E"_s) << "5405 registers 1403";

    // The note: pre-received, by its key, the invoice's totals.
    EXPECT_EQ(texto(u"SELECT StaReq FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), u"A"_s);
    EXPECT_EQ(texto(u"SELECT idnfe FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), kChave);
    EXPECT_EQ(texto(u"SELECT nrNFC FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), u"12345"_s);
    EXPECT_EQ(texto(u"SELECT COMP FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), u"05/2024"_s);
    EXPECT_EQ(contar(u"SELECT CodFor FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), cdfor);
    EXPECT_EQ(dinheiro(u"SELECT totnf FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), m("1581.60"));
    EXPECT_EQ(dinheiro(u"SELECT totpro FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), m("1616.10"));
    EXPECT_EQ(dinheiro(u"SELECT Aliq FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), m("18"));
    EXPECT_EQ(dinheiro(u"SELECT OUTRAS FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), m("381.60"));
    EXPECT_EQ(contar(u"SELECT CODERRO FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 100);
    EXPECT_EQ(contar(u"SELECT CRT FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 3);

    // The lines: entry CFOP and CST by the rules, quantities in the taxable unit.
    EXPECT_EQ(texto(u"SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz}), u"1102"_s);
    EXPECT_EQ(texto(u"SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, cafe}), u"1403"_s);
    EXPECT_EQ(texto(u"SELECT CSTCMP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, cafe}), u"060"_s);
    EXPECT_EQ(dinheiro(u"SELECT QTSOL FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz}), m("60"));
    EXPECT_EQ(dinheiro(u"SELECT QTDCMP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz}), m("10"));
    EXPECT_EQ(dinheiro(u"SELECT VALCMP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz}), m("20.575"));
    EXPECT_EQ(texto(u"SELECT STATUS FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz}), u"A"_s);

    // The goods-receipt screen loads it to be concluded.
    const stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    EXPECT_EQ(nota.linhas.size(), 2);
    EXPECT_EQ(nota.cabecalho.Idnfe.trimmed(), kChave);
    // 34,50 off 1.234,50 is 2,7946 %: the unit's discount is 0,575 exactly,
    // not the 0,574 of a rate cut to 2,79.
    for (const stock::LinhaDaNota &l : nota.linhas)
        if (l.cditem == arroz)
            EXPECT_EQ(stock::DescontoUnitario(nota.cabecalho, l), m("0.575"));
}

// The billing group's instalments are kept with the pre-received note and
// come back as its proposed payables, as the supplier wrote them; a note
// without the group proposes none, an entered note none, and deleting the
// pre-received note takes them along.
TEST_P(ImportacaoTest, AsDuplicatasDoXmlSaoPropostasComoContasAPagar)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_DUPENT WHERE NRREQ = ?"_s, {nrreq}), 2);
    const stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    struct Esperada
    {
        const char *seq, *obs;
        QDate vencimento;
        const char *valor;
    };
    const QList<Esperada> esperadas{{"1/2", "Duplicata 001 do XML", QDate(2024, 6, 10), "790.80"},
                                    {"2/2", "Duplicata 002 do XML", QDate(2024, 7, 10), "790.80"}};
    ASSERT_EQ(nota.parcelas.size(), esperadas.size());
    for (qsizetype k = 0; k < esperadas.size(); ++k) {
        const stock::ParcelaDaNota &p = nota.parcelas.at(k);
        SCOPED_TRACE(k);
        EXPECT_EQ(p.cdtit, u"12345"_s);
        EXPECT_EQ(p.numnf, u"12345"_s);
        EXPECT_EQ(p.seqtit, QString::fromUtf8(esperadas.at(k).seq));
        EXPECT_EQ(p.obstit, QString::fromUtf8(esperadas.at(k).obs));
        EXPECT_EQ(p.ventit, esperadas.at(k).vencimento);
        EXPECT_EQ(p.valtit, m(esperadas.at(k).valor));
        EXPECT_EQ(p.autocod, 0) << "a new payable, not one being edited";
    }

    // Entered: its payables live in T_PAG, nothing is proposed again.
    db().command(u"UPDATE T_PDC SET StaReq = 'E' WHERE NrReq = ?"_s, {nrreq});
    EXPECT_TRUE(stock::CarregarNota(db(), nrreq, 1).parcelas.isEmpty());
    db().command(u"UPDATE T_PDC SET StaReq = 'A' WHERE NrReq = ?"_s, {nrreq});
    stock::ExcluirPreRecebida(db(), nrreq, 1, relogio);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_DUPENT WHERE NRREQ = ?"_s, {nrreq}), 0);

    // A note whose XML has no billing group.
    QString semCobranca = fixture();
    const qsizetype a = semCobranca.indexOf(u"<cobr>"_s), b = semCobranca.indexOf(u"</cobr>"_s) + 7;
    ASSERT_GT(a, 0);
    semCobranca.remove(a, b - a);
    const int outra = importar(NFeProcAssinada(semCobranca, certificado()));
    ASSERT_GT(outra, 0);
    EXPECT_TRUE(stock::CarregarNota(db(), outra, 1).parcelas.isEmpty());
}

// A rate the user typed over the invoice's stays as typed.
TEST_P(ImportacaoTest, DescontoDigitadoNaoEhTrocadoPeloDaNota)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    db().command(u"UPDATE T_ITPDC SET pDesc = 5 WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, arroz});
    const stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    for (const stock::LinhaDaNota &l : nota.linhas)
        if (l.cditem == arroz)
            EXPECT_EQ(l.DescCom, m("5"));
}

TEST_P(ImportacaoTest, NotaFalsaOuAlteradaEhRecusadaComOMotivoENadaEhGravado)
{
    TestIcpBrasil::Pedido autoassinado;
    autoassinado.cnpj = u"11444777000161"_s;
    autoassinado.autoassinado = true;
    TestIcpBrasil::Pedido outraEmpresa;
    outraEmpresa.cnpj = u"11444777000161"_s;
    TestIcpBrasil::Pedido vencido;
    vencido.fim = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    const QString bom = NFeProcAssinada(fixture(), certificado());
    struct Caso
    {
        const char *nome;
        QString xml;
        QString motivo;
    };
    const Caso casos[] = {
        {"autoassinada por outro CNPJ", NFeProcAssinada(fixture(), certificado(autoassinado)), u"autoassinado"_s},
        {"assinada por outra empresa", NFeProcAssinada(fixture(), certificado(outraEmpresa)),
         u"não foi assinado pelo emitente"_s},
        {"certificado vencido na emissão", NFeProcAssinada(fixture(), certificado(vencido)), u"vencido"_s},
        {"valor alterado depois de assinada", trocar(bom, u"<vUnTrib>20.5750000000</vUnTrib>"_s,
                                                     u"<vUnTrib>2.5750000000</vUnTrib>"_s),
         u"alterado depois de assinado"_s},
        {"segunda infNFe envolvendo a assinada", envolvida(bom), u"recusada"_s},
        {"sem protocolo", trocar(bom, bom.mid(bom.indexOf(u"<protNFe"_s)), u"</nfeProc>"_s), u"recusada"_s},
        {"não é XML", u"isto não é uma nota"_s, u"XML Inválido"_s},
    };
    const QList<qint64> antes = linhas();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            importar(c.xml);
            ADD_FAILURE() << "imported";
        } catch (const Error &e) {
            const QString tudo = e.message() + u' ' + e.detail();
            EXPECT_TRUE(tudo.contains(c.motivo, Qt::CaseInsensitive)) << tudo.toStdString();
        }
        EXPECT_EQ(linhas(), antes);
    }
}

TEST_P(ImportacaoTest, MesmaChaveDuasVezesEhRecusada)
{
    const QString xml = NFeProcAssinada(fixture(), certificado());
    importar(xml);
    const QList<qint64> antes = linhas();
    try {
        importar(xml);
        ADD_FAILURE() << "imported twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), stock::MensagensDaImportacao::JaRecebida);
    }
    EXPECT_EQ(linhas(), antes);
    // The key is unique in the database too, whatever writes the note.
    EXPECT_ANY_THROW(db().command(u"INSERT INTO T_PDC (cdemp, emprec, nrNFC, idnfe, StaReq) VALUES (1, 1, '999', ?, "
                                  "'A')"_s,
                                  {kChave}));
}

// Two terminals importing one invoice at the same moment: while one holds
// the key the other's import waits, and then finds the note recorded.
TEST_P(ImportacaoTest, DoisTerminaisNaoGravamAMesmaChave)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    const QString xml = NFeProcAssinada(fixture(), certificado());
    stock::NFeDoFornecedor nota = stock::LerNFeDoFornecedor(xml, configuracao());
    // The other terminal holds the key and records a note under it.
    Session outro(info());
    outro.open();
    auto reserva = std::make_unique<Transaction>(outro);
    stock::ReservarChaveDaNFe(outro, kChave);

    std::atomic<int> nrreq{-1};
    std::string falha;
    std::thread terminal([&] {
        try {
            Session s(info());
            s.open();
            stock::PreAssociar(s, nota, 0);
            nrreq = stock::ImportarNFe(s, nota, {}, ambiente);
        } catch (const Error &e) {
            falha = e.message().toStdString();
            nrreq = 0;
        }
    });
    // The import either finishes (the key was not held) or waits on it.
    Session observador(info());
    observador.open();
    bool esperando = false;
    // The limit only guards a hang: the import reaches the key at once.
    for (QDeadlineTimer prazo(60000); nrreq < 0 && !esperando && !prazo.hasExpired();) {
        esperando = observador
                        .scalar(u"SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND classid = 15143 "
                                "AND objsubid = 2 AND NOT granted AND database = (SELECT oid FROM pg_database "
                                "WHERE datname = current_database())"_s)
                        .toInt() > 0;
        if (!esperando)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!esperando) {
        reserva.reset();
        terminal.join();
        FAIL() << "the import did not wait for the key; it ended with " << nrreq.load() << " " << falha;
    }
    outro.command(u"INSERT INTO T_PDC (cdemp, emprec, nrNFC, idnfe, StaReq) VALUES (1, 1, '12345', ?, 'A')"_s,
                  {kChave});
    reserva->commit();
    reserva.reset();
    terminal.join();
    EXPECT_EQ(nrreq.load(), 0);
    EXPECT_EQ(falha, stock::MensagensDaImportacao::JaRecebida.toStdString());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PDC WHERE idnfe = ?"_s, {kChave}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC"_s), 0) << "nothing of the waiting import was written";
}

// A supplier's invoice is looked up at the authority in the environment it
// was issued in, whatever the shop's own: a production invoice received
// while the shop works in homologation is found there, not refused with
// "217 - NF-e não consta"; the component keeps the shop's environment.
TEST(ConferenciaNaSefaz, NoAmbienteDaPropriaNota)
{
    ScopedHome home;
    SefazStandIn sefaz;
    {
        QFile tabela(home.path() + u"/VIVoNFeServicos.ini"_s);
        ASSERT_TRUE(tabela.open(QIODevice::WriteOnly));
        tabela.write(sefaz.tabelaDeServicos({u"NFe_SP_H"_s, u"NFe_SP_P"_s}).toUtf8());
    }
    nfe::TVIVoNFe componente;
    nfe::TConfiguracoesNFe &c = componente.Configuracoes();
    c.Geral().setModeloDF(nfe::TpcnModeloDF::moNFe);
    c.WebServices().setUF(u"SP"_s);
    c.WebServices().Ambiente = dfe::TVIVoTipoAmbiente::taHomologacao; // the shop's
    c.WebServices().setArquivoCA(TestPki::instance().caFile());
    c.WebServices().setTimeOut(30000);
    const CertificadoDeTeste &a1 = SefazPki::a1();
    c.Certificados().setDadosPFX(a1.pkcs12);
    c.Certificados().setSenha(QString::fromLatin1(a1.senha));

    const QString digest = u"hV0XbUQ1Jx0nwCp9wH2y4G0m3mQ="_s;
    const struct
    {
        const char *caso;
        QString chave;
        int tpAmb;
    } casos[] = {
        {"nota de produção", kChave, 1},
        {"nota de homologação", u"35260311222333000181550010000009981000000016"_s, 2},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        sefaz.autorizarDeOutroEmitente(caso.chave, digest, caso.tpAmb);
        stock::NFeDoFornecedor nota;
        nota.ChaveNFe = u"NFe"_s + caso.chave;
        nota.digVal = digest;
        nota.tpAmb = caso.tpAmb;
        const nfe::ConferenciaDaAutorizacao r = stock::ConferirNaSefaz(componente, nota);
        EXPECT_EQ(r.situacao, nfe::ConferenciaDaAutorizacao::Situacao::Confere) << r.mensagem.toStdString();
        ASSERT_FALSE(sefaz.pedidos().isEmpty());
        EXPECT_TRUE(QString::fromUtf8(sefaz.pedidos().last().mensagem)
                        .contains(u"<tpAmb>%1</tpAmb>"_s.arg(caso.tpAmb)));
        EXPECT_EQ(c.WebServices().Ambiente, dfe::TVIVoTipoAmbiente::taHomologacao);
    }
    EXPECT_TRUE(sefaz.problemas().isEmpty()) << sefaz.problemas().join(u'\n').toStdString();
}

// The refusal names the field of the recipient that differs, and both values.
TEST(MensagemDoDestinatario, NomeiaCadaCampoQueDifere)
{
    using stock::MensagensDaImportacao::DestinatarioDiferente;
    const QString base = stock::MensagensDaImportacao::NaoEmitidaParaEmpresa;
    const struct
    {
        const char *cnpjNota, *cnpjEmpresa, *ieNota, *ieEmpresa;
        QString esperado;
    } casos[] = {
        {"45723174000110", "11.222.333/0001-81", "454000000111", "454.000.000.111",
         base + u"\nCNPJ do destinatário 45723174000110, o da empresa 11222333000181."_s},
        {"45723174000110", "45.723.174/0001-10", "454000000111", "",
         base + u"\nInscrição estadual do destinatário 454000000111, a da empresa (em branco)."_s},
        {"45723174000110", "11222333000181", "454000000111", "999",
         base + u"\nCNPJ do destinatário 45723174000110, o da empresa 11222333000181."_s +
             u"\nInscrição estadual do destinatário 454000000111, a da empresa 999."_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DestinatarioDiferente(QString::fromLatin1(c.cnpjNota), QString::fromLatin1(c.cnpjEmpresa),
                                        QString::fromLatin1(c.ieNota), QString::fromLatin1(c.ieEmpresa)),
                  c.esperado);
}

TEST_P(ImportacaoTest, DestinatarioDeOutraEmpresaSoComAOpcao)
{
    db().command(u"UPDATE T_EMP SET CNPJEMP = '11222333000181' WHERE CDEMP = 1"_s);
    const QString xml = NFeProcAssinada(fixture(), certificado());
    const QList<qint64> antes = linhas();
    try {
        importar(xml);
        ADD_FAILURE() << "imported for another company";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), stock::MensagensDaImportacao::NaoEmitidaParaEmpresa +
                                   u"\nCNPJ do destinatário 45723174000110, o da empresa 11222333000181."_s);
    }
    EXPECT_EQ(linhas(), antes);
    OpcoesDaImportacao outra;
    outra.outraEmpresa = true;
    const int nrreq = importar(xml, outra);
    EXPECT_EQ(contar(u"SELECT emprec FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 1);
}

TEST_P(ImportacaoTest, FalhaNumItemDesfazTambemOCadastro)
{
    const QList<qint64> antes = linhas();
    injetarFalha(u"T_ITPDC"_s, u"INSERT"_s, u"NEW.CDITEMNF = 'CAFE500'"_s);
    try {
        importar(NFeProcAssinada(fixture(), certificado()));
        ADD_FAILURE() << "imported with a failing item";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao importar itens da nota: "_s)) << e.message().toStdString();
    }
    removerFalha(u"T_ITPDC"_s);
    EXPECT_EQ(linhas(), antes) << "no supplier, product, CFOP, balance or note left behind";
}

TEST_P(ImportacaoTest, AssociacaoPorGtinCodigoDoFornecedorEDescricao)
{
    Session &s = db();
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, DEFAT, BARCODEIT, COD_DO_FAB, CDFOR) VALUES "
              "(30, 1, 'ARROZ 5KG', '', '7891000100103', '', 0), "
              "(31, 1, 'FEIJAO', '', '7890000000017', '', 0), "
              "(32, 1, 'CAFE', '', '', '123', 7), "
              "(33, 1, 'ACUCAR CRISTAL 1KG', 'ACUCAR CRISTAL & REFINADO', '', '', 0)"_s);
    struct Caso
    {
        const char *nome;
        stock::ItemDaNFe item;
        int esperado;
    };
    auto item = [](QString cEANTrib, QString cEAN, QString cProd, QString xProd) {
        stock::ItemDaNFe i;
        i.cEANTrib = std::move(cEANTrib);
        i.cEAN = std::move(cEAN);
        i.cProd = std::move(cProd);
        i.xProd = i.DescDeFab = std::move(xProd);
        return i;
    };
    const Caso casos[] = {
        {"GTIN tributável", item(u"7891000100103"_s, u"SEM GTIN"_s, u"X"_s, u"QUALQUER"_s), 30},
        {"SEM GTIN tributável: o comercial", item(u"SEM GTIN"_s, u"7890000000017"_s, u"X"_s, u"QUALQUER"_s), 31},
        {"GTIN tributável desconhecido: o comercial", item(u"7899999999999"_s, u"7890000000017"_s, u"X"_s, u"Q"_s), 31},
        {"código do fornecedor com zeros à esquerda", item(u"SEM GTIN"_s, u"SEM GTIN"_s, u"000123"_s, u"Q"_s), 32},
        {"descrição de faturamento", item(u"SEM GTIN"_s, u"SEM GTIN"_s, u"Y"_s, u"ACUCAR CRISTAL e REFINADO"_s), 33},
        {"descrição com exclamação", item(u"SEM GTIN"_s, u"SEM GTIN"_s, u"Y"_s, u"ACUCAR! CRISTAL 1KG"_s), 33},
        {"nada confere", item(u"SEM GTIN"_s, u"SEM GTIN"_s, u"Y"_s, u"OUTRA COISA"_s), 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(stock::ProdutoDoItem(s, c.item, 7), c.esperado);
    }
    // Of another supplier the code says nothing.
    EXPECT_EQ(stock::ProdutoDoItem(s, item(u"SEM GTIN"_s, u"SEM GTIN"_s, u"000123"_s, u"Q"_s), 8), 0);
    // A hand association stays whatever the bar code says.
    stock::NFeDoFornecedor nota;
    nota.itens << item(u"7891000100103"_s, u""_s, u"X"_s, u"Q"_s) << item(u"7891000100103"_s, u""_s, u"X"_s, u"Q"_s);
    nota.itens[0].CDItem = 20;
    stock::PreAssociar(s, nota, 7);
    EXPECT_EQ(nota.itens.at(0).CDItem, 20);
    EXPECT_EQ(nota.itens.at(1).CDItem, 30);
}

// The searches compare texts in any case, as the shop's register was typed
// by hand: a product described or coded in lower case, a supplier named so.
TEST_P(ImportacaoTest, BuscasNaoDistinguemMaiusculasDeMinusculas)
{
    Session &s = db();
    s.command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, DEFAT, BARCODEIT, COD_DO_FAB, CDFOR) VALUES "
              "(34, 1, 'Feijao Preto 1kg', '', '', '', 0), "
              "(35, 1, 'OUTRO', 'Oleo de Soja & Milho', '', '', 0), "
              "(36, 1, 'MOLHO', '', '', 'mol-77', 7), "
              "(37, 1, 'Arroz tipo 1 5kg', '', '', '', 0)"_s);
    EXPECT_EQ(stock::ProdutoPorDescricao(s, u"FEIJAO PRETO 1KG"_s), 34);
    EXPECT_EQ(stock::ProdutoPorDescricao(s, u"OLEO DE SOJA e MILHO"_s), 35);
    EXPECT_EQ(stock::ProdutoPorDescricao(s, u"FEIJAO CARIOCA 1KG"_s), 0);
    EXPECT_EQ(stock::ProdutoPorCodigoDoFornecedor(s, u"MOL-77"_s, 7), 36);
    EXPECT_EQ(stock::ProdutoPorCodigoDoFornecedor(s, u"MOL-77"_s, 8), 0);

    s.command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR) VALUES "
              "(61, 1, 'Distribuidora Paulista de Alimentos Ltda', '', ''), "
              "(62, 1, 'ATACADO DO NORTE', '22333444000155', 'isento')"_s);
    EXPECT_EQ(stock::FornecedorDoEmitente(s, u"22333444000155"_s, QString()), 62);
    const qint64 fornecedores = contar(u"SELECT COUNT(*) FROM T_FOR"_s);
    const qint64 produtos = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(contar(u"SELECT CodFor FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 61);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FOR"_s), fornecedores) << "no second supplier";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = 37"_s, {nrreq}), 1)
        << "the rice registered by hand";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos + 1) << "only the coffee is new";
}

// Two items of one product (the coffee billed under the rice's bar code)
// are two lines of the note, each with its own quantity and price: the
// second does not write over the first.
TEST_P(ImportacaoTest, DoisItensDoMesmoProdutoSaoDuasLinhas)
{
    QString xml = fixture();
    xml = trocar(xml, u"<cEAN>SEM GTIN</cEAN>"_s, u"<cEAN>7891000100103</cEAN>"_s);
    xml = trocar(xml, u"<cEANTrib>SEM GTIN</cEANTrib>"_s, u"<cEANTrib>7891000100103</cEANTrib>"_s);
    const int nrreq = importar(NFeProcAssinada(xml, certificado()));
    ASSERT_GT(nrreq, 0);
    const int arroz = int(contar(u"SELECT MAX(CDITEM) FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"_s, {nrreq}), 2);
    const QString linha = u"SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ? AND CDITEMNF = ?"_s;
    EXPECT_EQ(dinheiro(linha.arg(u"QTSOL"_s), {nrreq, arroz, u"7891000100103"_s}), m("60"));
    EXPECT_EQ(dinheiro(linha.arg(u"VALCMP"_s), {nrreq, arroz, u"7891000100103"_s}), m("20.575"));
    EXPECT_EQ(dinheiro(linha.arg(u"QTSOL"_s), {nrreq, arroz, u"CAFE500"_s}), m("24"));
    EXPECT_EQ(dinheiro(linha.arg(u"VALCMP"_s), {nrreq, arroz, u"CAFE500"_s}), m("15.90"));
    EXPECT_EQ(dinheiro(linha.arg(u"QTATE"_s), {nrreq, arroz, u"CAFE500"_s}), m("0"));
    EXPECT_EQ(stock::CarregarNota(db(), nrreq, 1).linhas.size(), 2);
}

// A product already registered keeps its maker, and its unit of sale when
// the supplier bills in a unit of its own (litres here).
TEST_P(ImportacaoTest, ProdutoCadastradoMantemUnidadeDeVendaEMarca)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, BARCODEIT, UNDVEN, MRCITEM, CDFOR) VALUES "
                 "(40, 1, 'ARROZ 5KG', '7891000100103', 'SC', 'TIO JOAO', 0)"_s);
    ASSERT_GT(importar(NFeProcAssinada(trocar(fixture(), u"<uTrib>UN</uTrib>"_s, u"<uTrib>LT</uTrib>"_s),
                                       certificado())),
              0);
    EXPECT_EQ(texto(u"SELECT UNDVEN FROM T_ITENS WHERE CDITEM = 40"_s), u"SC"_s);
    EXPECT_EQ(texto(u"SELECT MRCITEM FROM T_ITENS WHERE CDITEM = 40"_s), u"TIO JOAO"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE CDITEM = 40"_s), 1) << "the line is the product's";
}

// A product the invoice finds is refreshed from its item, column by
// column: the unit of sale follows a taxable unit "UN", "PC" or "KG" (or
// fills a blank one) and stays otherwise; the unit of purchase, the CEST,
// the fiscal class and the terminal follow the item; the maker and the bar
// code only fill a blank one ("0" and "SEM GTIN" count as blank, a GTIN-14
// keeps its last 13 digits); a product of no supplier takes the invoice's
// supplier and its code, one of another supplier keeps both.
TEST_P(ImportacaoTest, ProdutoAchadoRecebeOsDadosDoItem)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, UNDVEN, MEDCMP, MRCITEM, BARCODEIT, CDFOR, EMPFOR, "
                 "COD_DO_FAB, CEST, CLASFIS, CODNCM, EMPIT, HOSTNAME, CUSTO) VALUES "
                 "(41, 1, 'PRODUTO 41', 'CX', 'CX', '', '', 0, 0, '', '1234567', '99999999', '99999999', 5, 'OUTRO', 1), "
                 "(42, 1, 'PRODUTO 42', 'CX', 'FD', 'TIO JOAO', '0', 7, 1, 'XYZ-42', '1700100', '', '', 2, '', 1), "
                 "(43, 1, 'PRODUTO 43', 'SC', 'SC', 'CAMIL', 'SEM GTIN', 7, 1, 'XYZ-43', '', '', '', 0, '', 1), "
                 "(44, 1, 'PRODUTO 44', 'FD', 'FD', 'NAMORADO', '7890000000017', 0, 0, '', '', '', '', 0, '', 1), "
                 "(45, 1, 'PRODUTO 45', '', '', 'X', '7890000000024', 0, 0, '', '', '', '', 0, '', 1), "
                 "(46, 1, 'PRODUTO 46', 'CX', 'CX', 'Y', '7890000000031', 0, 0, '', '', '', '', 0, '', 1)"_s);
    struct Caso
    {
        int cditem;
        const char *uTrib, *uCom, *cEANTrib, *cProd, *CEST;
        const char *undven, *medcmp, *mrcitem, *barcode, *cest;
        int cdfor; // -1: the invoice's supplier
        const char *codDoFab;
    };
    const Caso casos[] = {
        {41, "LT", "FD", "17891000100141", "P-41", "1700200", "CX", "FD", "DISTRIBUIDORA", "7891000100141", "1700200",
         -1, "P-41"},
        {42, "UN", "FD", "7891000100142", "P-42", "1700100", "UN", "FD", "TIO JOAO", "7891000100142", "1700100", 7,
         "XYZ-42"},
        {43, "PC", "CX", "7891000100143", "P-43", "2100300", "PC", "CX", "CAMIL", "7891000100143", "2100300", 7,
         "XYZ-43"},
        {44, "KG", "SC", "7891000100144", "P-44", "", "KG", "SC", "NAMORADO", "7890000000017", "", -1, "P-44"},
        {45, "LT", "CX", "7891000100145", "P-45", "", "LT", "CX", "X", "7890000000024", "", -1, "P-45"},
        {46, "UND", "UNI", "7891000100146", "P-46", "", "UN", "UN", "Y", "7890000000031", "", -1, "P-46"},
    };
    stock::NFeDoFornecedor nota = stock::LerNFeDoFornecedor(NFeProcAssinada(fixture(), certificado()), configuracao());
    const stock::ItemDaNFe modelo = nota.itens.at(0);
    nota.itens.clear();
    for (const Caso &c : casos) {
        stock::ItemDaNFe i = modelo;
        i.CDItem = c.cditem; // associated by hand
        i.uTrib = QString::fromLatin1(c.uTrib);
        i.uCom = QString::fromLatin1(c.uCom);
        i.cEANTrib = QString::fromLatin1(c.cEANTrib);
        i.cProd = QString::fromLatin1(c.cProd);
        i.CEST = QString::fromLatin1(c.CEST);
        nota.itens << i;
    }
    const qint64 produtos = contar(u"SELECT COUNT(*) FROM T_ITENS"_s);
    const int nrreq = stock::ImportarNFe(db(), nota, {}, ambiente);
    ASSERT_GT(nrreq, 0);
    const int fornecedor = int(contar(u"SELECT CodFor FROM T_PDC WHERE NrReq = ?"_s, {nrreq}));
    ASSERT_GT(fornecedor, 7);
    const qint64 empresaDoFornecedor = contar(u"SELECT CDEMP FROM T_FOR WHERE CDFOR = ?"_s, {fornecedor});
    const QString produto = u"SELECT %1 FROM T_ITENS WHERE CDITEM = ?"_s;
    const auto textoDe = [&](const char *coluna, int cditem) {
        return texto(produto.arg(QString::fromLatin1(coluna)), {cditem}).trimmed();
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cditem);
        EXPECT_EQ(textoDe("UNDVEN", c.cditem), QString::fromLatin1(c.undven));
        EXPECT_EQ(textoDe("MEDCMP", c.cditem), QString::fromLatin1(c.medcmp));
        EXPECT_EQ(textoDe("MRCITEM", c.cditem), QString::fromLatin1(c.mrcitem));
        EXPECT_EQ(textoDe("BARCODEIT", c.cditem), QString::fromLatin1(c.barcode));
        EXPECT_EQ(textoDe("CEST", c.cditem), QString::fromLatin1(c.cest));
        EXPECT_EQ(textoDe("COD_DO_FAB", c.cditem), QString::fromLatin1(c.codDoFab));
        EXPECT_EQ(contar(produto.arg(u"CDFOR"_s), {c.cditem}), c.cdfor < 0 ? fornecedor : c.cdfor);
        EXPECT_EQ(contar(produto.arg(u"EMPFOR"_s), {c.cditem}), c.cdfor < 0 ? empresaDoFornecedor : 1);
        EXPECT_EQ(textoDe("CLASFIS", c.cditem), u"10063021"_s);
        EXPECT_EQ(textoDe("CODNCM", c.cditem), u"10063021"_s);
        EXPECT_EQ(contar(produto.arg(u"EMPIT"_s), {c.cditem}), 0);
        EXPECT_EQ(textoDe("HOSTNAME", c.cditem), u"TERMINAL1"_s);
        EXPECT_EQ(db().scalar(produto.arg(u"DTALTERACAO"_s), {c.cditem}).toDateTime().date(), QDate(2024, 3, 25));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s, {nrreq, c.cditem}), 1);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITENS"_s), produtos) << "no product registered";
}

// A supplier whose name begins with a word longer than the maker's column
// gives its first 20 characters as the maker, to a product the invoice
// finds without one as to one it registers.
TEST_P(ImportacaoTest, MarcaDoFornecedorCabeNaColuna)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, MRCITEM, CDFOR, CUSTO) VALUES "
                 "(47, 1, 'PRODUTO 47', '', 0, 1)"_s);
    stock::NFeDoFornecedor nota = stock::LerNFeDoFornecedor(NFeProcAssinada(fixture(), certificado()), configuracao());
    nota.xNome = u"SUPERATACADISTAPAULISTANO ALIMENTOS LTDA"_s;
    ASSERT_EQ(nota.itens.size(), 2);
    nota.itens[0].CDItem = 47;
    const int nrreq = stock::ImportarNFe(db(), nota, {}, ambiente);
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(texto(u"SELECT MRCITEM FROM T_ITENS WHERE CDITEM = 47"_s), u"SUPERATACADISTAPAULI"_s);
    EXPECT_EQ(texto(u"SELECT i.MRCITEM FROM T_ITENS i JOIN T_ITPDC l ON l.CDITEM = i.CDITEM "
                    "WHERE l.NRREQ = ? AND l.CDITEMNF = 'CAFE500'"_s,
                    {nrreq}),
              u"SUPERATACADISTAPAULI"_s);
}

// A supplier is found by its short name (the name cut for 30 characters)
// when neither its tax id nor its long name is registered: its blank tax id
// takes the invoice's, its own registration stays.
TEST_P(ImportacaoTest, FornecedorAchadoPeloNomeCurto)
{
    ASSERT_GT(importarComOFornecedor(63, u"DISTRIBUIDORA PAULISTA DE"_s, u"0011"_s), 0);
    EXPECT_EQ(texto(u"SELECT CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = 63"_s), u"11222333000181"_s);
    EXPECT_EQ(texto(u"SELECT INSC_RGFOR FROM T_FOR WHERE CDFOR = 63"_s), u"0011"_s);
}

// A new supplier's address: the street cut to its 60 characters, then the
// number, whole.
TEST_P(ImportacaoTest, FornecedorNovoGuardaARuaEONumero)
{
    stock::NFeDoFornecedor nota = stock::LerNFeDoFornecedor(NFeProcAssinada(fixture(), certificado()), configuracao());
    const QString rua = u"AVENIDA DOUTOR JOAQUIM FERREIRA DE SOUZA NETO DOS ATACADISTAS SUL"_s;
    ASSERT_GT(rua.size(), 60);
    nota.xLgr = rua;
    nota.nro = u"1500-B"_s;
    const int nrreq = stock::ImportarNFe(db(), nota, {}, ambiente);
    ASSERT_GT(nrreq, 0);
    EXPECT_EQ(texto(u"SELECT f.ENDFOR FROM T_FOR f JOIN T_PDC p ON p.CodFor = f.CDFOR WHERE p.NrReq = ?"_s, {nrreq}),
              rua.left(60) + u" 1500-B"_s);
}

// The entry CFOP a new product's item lacks is registered from the
// invoice's operation without its accents, cut before the last blank of its
// first 60 characters, with the item's ICMS rate; a code the table has is
// left as it is.
TEST_P(ImportacaoTest, CfopNovoComANaturezaCortadaSemAcentos)
{
    stock::NFeDoFornecedor nota = stock::LerNFeDoFornecedor(NFeProcAssinada(fixture(), certificado()), configuracao());
    nota.natOp = u"VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS EM OPERAÇÃO COM SUBSTITUIÇÃO TRIBUTÁRIA"_s;
    ASSERT_EQ(nota.natOp.left(60), u"VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS EM OPERAÇÃO COM S"_s);
    ASSERT_EQ(nota.itens.size(), 2);
    nota.itens[0].CFOP = u"6949"_s; // 18 % of ICMS
    nota.itens[1].CFOP = u"5949"_s;
    const QString descricaoDe1949 = texto(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '1949'"_s);
    ASSERT_GT(stock::ImportarNFe(db(), nota, {}, ambiente), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '2949'"_s), 1);
    EXPECT_EQ(texto(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '2949'"_s),
              u"VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS EM OPERACAO COM"_s);
    EXPECT_EQ(dinheiro(u"SELECT ICMSCFOP FROM T_CFOP WHERE CDCFOP = '2949'"_s), m("18"));
    EXPECT_EQ(texto(u"SELECT ENTSAI FROM T_CFOP WHERE CDCFOP = '2949'"_s), u"E"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '1949'"_s), 1);
    EXPECT_EQ(texto(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '1949'"_s), descricaoDe1949);
}

// A supplier that cannot be registered ends the import with "Erro ao
// inserir Cliente" and the database's reason, and nothing stays: no note
// is recorded without its supplier.
TEST_P(ImportacaoTest, FornecedorQueNaoSeCadastraEncerraAImportacao)
{
    const QString xml = NFeProcAssinada(fixture(), certificado());
    const QList<qint64> antes = linhas();
    injetarFalha(u"T_FOR"_s, u"INSERT"_s, QString());
    try {
        importar(xml);
        ADD_FAILURE() << "imported without its supplier";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao inserir Cliente: "_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"falha injetada"_s)) << e.message().toStdString();
    }
    removerFalha(u"T_FOR"_s);
    EXPECT_EQ(linhas(), antes);
    EXPECT_GT(importar(xml), 0) << "the same invoice imports once the supplier is written";
}

// The invoice's discount is its items' own: item 1 (34,50 off 1.234,50)
// carries it, item 2 none, and nothing is shared out again over the
// products. Each line takes the ICMS rate its item was charged as its
// credit; without the credit ("Não Considerar Descontos") the costs are the
// invoice's own prices less their own discounts.
TEST_P(ImportacaoTest, CadaItemCustaComSeuDescontoESeuIcms)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    const int cafe = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE COD_DO_FAB = 'CAFE500'"_s));
    const struct
    {
        int cditem;
        const char *aliqnf, *desconto, *custo, *semCredito;
    } esperados[] = {
        {arroz, "18", "0.575", "16.40", "20.00"}, // (1.234,50 − 34,50) ÷ 60 = 20, less 18 %
        {cafe, "0", "0", "15.90", "15.90"},
    };
    for (const bool semCredito : {false, true}) {
        stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
        ASSERT_EQ(nota.linhas.size(), 2);
        stock::OpcoesDoCalculo o;
        o.naoConsiderarDescontos = semCredito;
        for (stock::LinhaDaNota &l : nota.linhas)
            stock::CalcularLinha(nota.cabecalho, l, o);
        for (const auto &e : esperados) {
            SCOPED_TRACE(e.cditem);
            SCOPED_TRACE(semCredito);
            const auto l = std::find_if(nota.linhas.cbegin(), nota.linhas.cend(),
                                        [&](const stock::LinhaDaNota &x) { return x.cditem == e.cditem; });
            ASSERT_NE(l, nota.linhas.cend());
            EXPECT_EQ(l->aliqnf, m(e.aliqnf)) << "\"ICMS%\" of the line";
            EXPECT_EQ(stock::DescontoUnitario(nota.cabecalho, *l), m(e.desconto));
            EXPECT_EQ(l->CaCusto, m(semCredito ? e.semCredito : e.custo));
        }
    }
}

// Concluding the imported note writes its lines over their own rows: the
// ICMS base, rate and value, the origin, the CST, the discount and the
// products value the invoice brought stay for the fiscal books; the CFOP
// follows the shop's CST rule where the product's CST has one, the
// invoice's entry CFOP otherwise.
TEST_P(ImportacaoTest, EntradaConcluidaGuardaOsValoresFiscaisDaNota)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    const int cafe = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE COD_DO_FAB = 'CAFE500'"_s));
    stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    for (stock::LinhaDaNota &l : nota.linhas)
        stock::CalcularLinha(nota.cabecalho, l, {});
    stock::OpcoesDaConclusao o;
    o.compraECusto = o.venda = o.margemLucro = true;
    stock::ConcluirNota(db(), nota, o, ambiente);

    const QString linha = u"SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s;
    const auto valor = [&](const char *coluna, int cditem) {
        return dinheiro(linha.arg(QString::fromLatin1(coluna)), {nrreq, cditem});
    };
    const auto textoDe = [&](const char *coluna, int cditem) {
        return texto(linha.arg(QString::fromLatin1(coluna)), {nrreq, cditem}).trimmed();
    };
    const struct
    {
        const char *coluna;
        int cditem;
        const char *esperado;
    } valores[] = {
        {"VL_BC_ICMS", arroz, "1200"}, {"BCICMS", arroz, "1200"}, {"VL_ICMS", arroz, "216"},
        {"vICMS", arroz, "216"},       {"pICMS", arroz, "18"},    {"ALIQ_ICMS", arroz, "18"},
        {"ALIQNF", arroz, "18"},       {"vDesc", arroz, "34.50"}, {"vProd", arroz, "1234.50"},
        {"QTDCMP", arroz, "10"},       {"QTSOL", arroz, "60"},    {"VL_ICMS", cafe, "0"},
        {"vProd", cafe, "381.60"},     {"ALIQNF", cafe, "0"},
    };
    for (const auto &v : valores)
        EXPECT_EQ(valor(v.coluna, v.cditem), m(v.esperado)) << v.coluna << " of " << v.cditem;
    const struct
    {
        const char *coluna;
        int cditem;
        QString esperado;
    } textos[] = {
        {"Orig", arroz, u"0"_s},     {"CST", arroz, u"00"_s},    {"CSTCMP", arroz, u"000"_s},
        {"STATUS", arroz, u"E"_s},   {"CFOP", arroz, u"2102"_s}, {"Orig", cafe, u"0"_s},
        {"CSTCMP", cafe, u"060"_s},  {"CFOP", cafe, u"1403"_s},  {"DEITEMCMP", cafe, u"CAFE TORRADO MOIDO 500G"_s},
    };
    for (const auto &t : textos)
        EXPECT_EQ(textoDe(t.coluna, t.cditem), t.esperado) << t.coluna << " of " << t.cditem;
}

// A SINTEGRA run's log, kept to be shown when the run fails.
class LogDoTeste final : public sintegra::IDestinoDoLog
{
public:
    void limpar() override { linhas.clear(); }
    void adicionar(const sintegra::LinhaDoLog &linha) override { linhas << linha.texto; }
    QStringList linhas;
};

// Goods whose tax was charged before leave the shop under the CST's
// interstate CFOP 6404, which read as an entry from a supplier of the
// shop's own state gives 1404: no code of the shop's register. The invoice's
// two items are entered under two CFOPs of the register (5102 as 1102, 5405
// as 1403), each line keeps its own, and the SINTEGRA records of the
// receipt carry them. The shop's registers are the ones the program ships.
TEST_P(ImportacaoTest, CadaLinhaEntraComUmCfopDaLojaEOSintegraOLeva)
{
    db().command(u"DELETE FROM T_CST"_s);
    db().command(u"DELETE FROM T_CFOP"_s);
    DadosIniciais::CadastrosDaLoja::SituacoesTributarias(db());
    DadosIniciais::CadastrosDaLoja::CFOPs(db());
    ASSERT_EQ(texto(u"SELECT CFOPEXT FROM T_CST WHERE CODCST = '060'"_s).trimmed(), u"6404"_s);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '1404'"_s), 0);
    // The shop in the supplier's state, with what records 10 and 11 need.
    db().command(u"UPDATE T_EMP SET ESTEMP = 'SP', DEEMP = 'MERCADO BOM PRECO LTDA', ENDEMP = 'RUA DAS FLORES 10', "
                 "BAIEMP = 'CENTRO', CIDEMP = 'MOGI DAS CRUZES', CEPEMP = '08710-000', FONEMP = '1147990000', "
                 "CONTEMP = 'JOSE SILVA' WHERE CDEMP = 1"_s);
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    const int cafe = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE COD_DO_FAB = 'CAFE500'"_s));
    ASSERT_NE(arroz, cafe);

    stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    ASSERT_EQ(nota.linhas.size(), 2);
    for (stock::LinhaDaNota &l : nota.linhas)
        stock::LancarPrecos(nota.cabecalho, l, {}, true, l.preco);
    stock::ConcluirNota(db(), nota, {}, ambiente);

    const QString cfop = u"SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s;
    EXPECT_EQ(texto(cfop, {nrreq, arroz}).trimmed(), u"1102"_s);
    EXPECT_EQ(texto(cfop, {nrreq, cafe}).trimmed(), u"1403"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC i WHERE i.NRREQ = ? AND NOT EXISTS (SELECT 1 FROM T_CFOP c "
                     "WHERE c.CDCFOP = i.CFOP)"_s,
                     {nrreq}),
              0)
        << "every line's CFOP is one of the register";

    QTemporaryDir pasta;
    const sintegra::PedidoDoSintegra pedido = sintegra::PedidoDoMes(1, 2024, 5, pasta.path());
    LogDoTeste log;
    sintegra::GeracaoDoSintegra geracao(db(), relogio, log);
    const sintegra::ResultadoDoSintegra r = geracao.gerar(pedido);
    ASSERT_TRUE(r.gravado) << log.linhas.join(u'\n').toStdString();
    QFile arquivo(pedido.arquivo);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    QStringList registros50, registros54;
    for (const QByteArray &l : arquivo.readAll().split('\n')) {
        const QString linha = QString::fromLatin1(l).trimmed();
        if (linha.startsWith(u"50"_s))
            registros50 << linha;
        else if (linha.startsWith(u"54"_s))
            registros54 << linha;
    }
    // Per CFOP and rate: the taxed item at 18 % and the one of tax
    // substitution among the other amounts; each item under its line's CFOP.
    EXPECT_EQ(registros50,
              (QStringList{u"5011222333000181111222333444  20240510SP551  0123451102T00000001"
                           "2000000000001200000000000021600000000000000000000000000001800N"_s,
                           u"5011222333000181111222333444  20240510SP551  0123451403T00000000"
                           "3816000000000000000000000000000000000000000000000000381600000N"_s}));
    const auto produto = [](int cditem) { return u"%1"_s.arg(cditem, 14, 10, QLatin1Char('0')); };
    EXPECT_EQ(registros54,
              (QStringList{u"5411222333000181551  0123451102000001"_s + produto(arroz) +
                               u"000000600000000001234500000000034500000001200000000000000000000000000001800"_s,
                           u"5411222333000181551  0123451403060002"_s + produto(cafe) +
                               u"000000240000000000381600000000000000000000000000000000000000000000000000000"_s}));
}

// The XML's instalments become payables as every other payable is kept: a
// bearer (none chosen and none of the supplier registered from the invoice:
// the shop's wallet) and the due date as a moment.
TEST_P(ImportacaoTest, DuplicatasDoXmlViramContasComPortadorEVencimentoComoAsDemais)
{
    if (db().command(u"UPDATE T_CONFIG SET CODCARTEIRA = 999"_s) == 0)
        db().command(u"INSERT INTO T_CONFIG (CODCARTEIRA) VALUES (999)"_s);
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    ASSERT_EQ(nota.parcelas.size(), 2);
    stock::ConcluirNota(db(), nota, {}, ambiente);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE PEDCOM = ?"_s, {nrreq}), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE PEDCOM = ? AND CDPOR = '999'"_s, {nrreq}), 2);
    for (const QDate &d : {QDate(2024, 6, 10), QDate(2024, 7, 10)}) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        // The comparison a payables query makes with a moment.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE PEDCOM = ? AND VENTIT = ?"_s,
                         {nrreq, procedures::sql::bind(QVariant(d.startOfDay()))}),
                  1);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE PEDCOM = ? AND VENTIT >= ? AND VENTIT < ?"_s,
                         {nrreq, procedures::sql::bind(QVariant(d.startOfDay())),
                          procedures::sql::bind(QVariant(d.addDays(1).startOfDay()))}),
                  1);
    }
}

// The header's sums split the products by tax substitution; each line's
// discount columns come from its own discount in exact steps (34,50 off
// 1.234,50 is 2,7946 %: 0,5750 a unit, not the 0,574 of a rate cut to 2,79).
TEST_P(ImportacaoTest, SomasDaNotaEDescontoDeCadaLinha)
{
    QString xml = fixture();
    xml = trocar(xml,
                 u"<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>18.0000</pST>"
                 "<vICMSSubstituto>0.00</vICMSSubstituto><vICMSSTRet>0.00</vICMSSTRet></ICMS60>"_s,
                 u"<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.0000</pICMS>"
                 "<vICMS>0.00</vICMS><modBCST>4</modBCST><vBCST>381.60</vBCST><pICMSST>18.0000</pICMSST>"
                 "<vICMSST>8.00</vICMSST></ICMS10>"_s);
    const int nrreq = importar(NFeProcAssinada(xml, certificado()));
    ASSERT_GT(nrreq, 0);
    const QString cabecalho = u"SELECT %1 FROM T_PDC WHERE NrReq = ?"_s;
    const struct
    {
        const char *coluna, *esperado;
    } somas[] = {{"totpro", "1234.50"},  {"TotalProSub", "381.60"}, {"substrib", "8"},
                 {"VLNOTIFICACAOST", "8"}, {"Aliq", "18"},           {"ISENTAS", "381.60"}};
    for (const auto &c : somas)
        EXPECT_EQ(dinheiro(cabecalho.arg(QString::fromLatin1(c.coluna)), {nrreq}), m(c.esperado)) << c.coluna;

    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    const QString linha = u"SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s;
    const struct
    {
        const char *coluna, *esperado;
        bool duasCasas; // a column of two places (SQLite keeps what it is given)
    } desconto[] = {{"pDesc", "2.79", true}, {"DESCCOM", "0.575", false}, {"PERDESC", "0.05", true},
                    {"VLCONT", "1233.93", true}};
    for (const auto &c : desconto) {
        const Currency v = dinheiro(linha.arg(QString::fromLatin1(c.coluna)), {nrreq, arroz});
        EXPECT_EQ(c.duasCasas ? v.roundedHalfAwayFromZero(2) : v, m(c.esperado)) << c.coluna;
    }
}

// A supplier registered before by name alone, without a state registration,
// is the invoice's issuer: it is completed, not registered again. An entry
// CFOP the register lacks is registered with the invoice's operation as its
// description.
TEST_P(ImportacaoTest, FornecedorAchadoPeloNomeECfopComANaturezaDaOperacao)
{
    ASSERT_GT(importarComOFornecedor(60, u"DISTRIBUIDORA PAULISTA DE ALIMENTOS LTDA"_s, u""_s), 0);
    EXPECT_EQ(texto(u"SELECT CNPJ_CPFFOR FROM T_FOR WHERE CDFOR = 60"_s), u"11222333000181"_s);
    EXPECT_EQ(texto(u"SELECT INSC_RGFOR FROM T_FOR WHERE CDFOR = 60"_s), u"111222333444"_s);
    EXPECT_EQ(contar(u"SELECT CODUF FROM T_FOR WHERE CDFOR = 60"_s), 35);
    EXPECT_EQ(contar(u"SELECT CDCIDADE FROM T_FOR WHERE CDFOR = 60"_s), 3550308);
    EXPECT_EQ(texto(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = '1403'"_s), u"VENDA DE MERCADORIA"_s);
}

// A product the invoice registers takes the first word of its supplier's
// name as its maker, whatever brand its description names, and the
// invoice's taxable unit price, before the item's discount, as its purchase
// price and cost (its price twice that): 8,40, not the 7,98 it costs after
// 5 % off. The discount travels on the entry line, so the note's conclusion
// costs the item at 7,98.
TEST_P(ImportacaoTest, ProdutoNovoTemAMarcaDoFornecedorEOPrecoTributavelDaNota)
{
    QString xml = fixture();
    xml = trocar(xml, u"<xNome>DISTRIBUIDORA PAULISTA DE ALIMENTOS LTDA</xNome>"_s,
                 u"<xNome>ATACADO SAO JORGE DE ALIMENTOS LTDA</xNome>"_s);
    xml = trocar(xml, u"<xProd>CAFE TORRADO MOIDO 500G</xProd>"_s, u"<xProd>CAFE PILAO TORRADO MOIDO 500G</xProd>"_s);
    xml = trocar(xml, u"<vUnCom>15.9000000000</vUnCom><vProd>381.60</vProd>"_s,
                 u"<vUnCom>8.4000000000</vUnCom><vProd>201.60</vProd>"_s);
    xml = trocar(xml, u"<vUnTrib>15.9000000000</vUnTrib><indTot>"_s,
                 u"<vUnTrib>8.4000000000</vUnTrib><vDesc>10.08</vDesc><indTot>"_s);
    xml = trocar(xml, u"<vProd>1616.10</vProd>"_s, u"<vProd>1436.10</vProd>"_s);
    xml = trocar(xml, u"<vSeg>0.00</vSeg><vDesc>34.50</vDesc>"_s, u"<vSeg>0.00</vSeg><vDesc>44.58</vDesc>"_s);
    xml = trocar(xml, u"<vNF>1581.60</vNF>"_s, u"<vNF>1391.52</vNF>"_s);
    // The shop's head office is company 2: the new supplier is registered
    // in it, and the product names it as its supplier's company.
    db().command(u"UPDATE T_EMP SET CDMATRIZ = 2 WHERE CDEMP = 1"_s);
    const int nrreq = importar(NFeProcAssinada(xml, certificado()));
    ASSERT_GT(nrreq, 0);
    const int cdfor = int(contar(u"SELECT CDFOR FROM T_FOR WHERE CNPJ_CPFFOR = '11222333000181'"_s));
    ASSERT_GT(cdfor, 0);
    EXPECT_EQ(contar(u"SELECT CDEMP FROM T_FOR WHERE CDFOR = ?"_s, {cdfor}), 2);
    EXPECT_EQ(contar(u"SELECT empfor FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), 2);

    const int cafe = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE COD_DO_FAB = 'CAFE500'"_s));
    const int arroz = int(contar(u"SELECT CDITEM FROM T_ITENS WHERE BARCODEIT = '7891000100103'"_s));
    ASSERT_GT(cafe, 0);
    ASSERT_GT(arroz, 0);
    const QString produto = u"SELECT %1 FROM T_ITENS WHERE CDITEM = ?"_s;
    EXPECT_EQ(texto(produto.arg(u"DEITEM"_s), {cafe}), u"CAFE PILAO TORRADO MOIDO 500G"_s);
    for (int novo : {cafe, arroz})
        EXPECT_EQ(texto(produto.arg(u"MRCITEM"_s), {novo}).trimmed(), u"ATACADO"_s) << novo;
    const struct
    {
        const char *coluna, *esperado;
    } valores[] = {{"VALCMP", "8.40"}, {"CUSTO", "8.40"}, {"PRECO", "16.80"}, {"PRECOMIN", "16.80"}, {"MARGEM", "100"}};
    for (const auto &v : valores)
        EXPECT_EQ(dinheiro(produto.arg(QString::fromLatin1(v.coluna)), {cafe}), m(v.esperado)) << v.coluna;
    // The rest of the new product from its item, as registered by the import.
    const struct
    {
        const char *coluna;
        QString esperado;
    } textos[] = {{"DEFAT", u"CAFE PILAO TORRADO MOIDO 500G"_s},
                  {"UNDVEN", u"UN"_s},
                  {"MEDCMP", u"UN"_s},
                  {"CODCST", u"060"_s},
                  {"CLASFIS", u"09012100"_s},
                  {"CODNCM", u"09012100"_s},
                  {"USUCADIT", u"XML"_s},
                  {"NEGATIVO", u"N"_s},
                  {"ATIVOSN", u"S"_s},
                  {"ATIVOPROD", u"S"_s},
                  {"DISPVEN", u"S"_s},
                  {"HOSTNAME", u"TERMINAL1"_s}};
    for (const auto &t : textos)
        EXPECT_EQ(texto(produto.arg(QString::fromLatin1(t.coluna)), {cafe}).trimmed(), t.esperado) << t.coluna;
    const struct
    {
        const char *coluna;
        qint64 esperado;
    } numeros[] = {{"CDEMP", 1}, {"EMPIT", 0}, {"CDFOR", cdfor}, {"EMPFOR", 2}};
    for (const auto &c : numeros)
        EXPECT_EQ(contar(produto.arg(QString::fromLatin1(c.coluna)), {cafe}), c.esperado) << c.coluna;
    EXPECT_EQ(dinheiro(produto.arg(u"QTEMBITEM"_s), {cafe}), m("1"));
    EXPECT_EQ(dinheiro(produto.arg(u"SALDOULTENT"_s), {cafe}), m("24"));
    EXPECT_EQ(db().scalar(produto.arg(u"ULTCMP"_s), {cafe}).toDateTime().date(), QDate(2024, 5, 10)) << "the emission";
    EXPECT_EQ(db().scalar(produto.arg(u"DATACADIT"_s), {cafe}).toDateTime().date(), QDate(2024, 3, 25)) << "today";

    const QString linha = u"SELECT %1 FROM T_ITPDC WHERE NRREQ = ? AND CDITEM = ?"_s;
    EXPECT_EQ(dinheiro(linha.arg(u"VALCMP"_s), {nrreq, cafe}), m("8.40"));
    EXPECT_EQ(dinheiro(linha.arg(u"vDesc"_s), {nrreq, cafe}), m("10.08"));
    EXPECT_EQ(dinheiro(linha.arg(u"DESCCOM"_s), {nrreq, cafe}), m("0.42"));
    EXPECT_EQ(dinheiro(linha.arg(u"pDesc"_s), {nrreq, cafe}).roundedHalfAwayFromZero(2), m("5"));

    stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    bool visto = false;
    for (stock::LinhaDaNota &l : nota.linhas) {
        stock::CalcularLinha(nota.cabecalho, l, {});
        if (l.cditem == cafe) {
            visto = true;
            EXPECT_EQ(stock::DescontoUnitario(nota.cabecalho, l), m("0.42"));
            EXPECT_EQ(l.CaCusto, m("7.98")) << "8,40 less its 5 %";
        }
    }
    EXPECT_TRUE(visto);
}

// Each line of a note whose items come under different CFOPs takes the
// entry CFOP of its own item, over the codes the program ships: a code the
// table lacks is registered from the invoice's operation, once.
TEST_P(ImportacaoTest, CadaLinhaTemOCfopDeEntradaDoSeuItem)
{
    db().command(u"DELETE FROM T_CFOP"_s);
    DadosIniciais::CadastrosDaLoja::CFOPs(db());
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP IN ('1653', '2108')"_s), 0);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP IN ('1102', '1202', '1403', '2102', '2403')"_s), 5);
    const struct
    {
        const char *item, *entrada;
    } casos[] = {{"5405", "1403"}, {"6109", "2102"}, {"5110", "1102"}, {"1202", "1202"},
                 {"5655", "1653"}, {"6108", "2108"}, {"6403", "2403"}};
    QString xml = fixture();
    const qsizetype a = xml.indexOf(u"<det nItem=\"2\">"_s), b = xml.indexOf(u"<total>"_s);
    ASSERT_GT(a, 0);
    const QString modelo = xml.mid(a, b - a);
    QString itens;
    int n = 1;
    for (const auto &c : casos) {
        ++n;
        QString det = modelo;
        det.replace(u"<det nItem=\"2\">"_s, u"<det nItem=\"%1\">"_s.arg(n));
        det.replace(u"<cProd>CAFE500</cProd>"_s, u"<cProd>ITEM%1</cProd>"_s.arg(n));
        det.replace(u"<xProd>CAFE TORRADO MOIDO 500G</xProd>"_s, u"<xProd>PRODUTO %1 DA NOTA</xProd>"_s.arg(n));
        det.replace(u"<CFOP>5405</CFOP>"_s, u"<CFOP>%1</CFOP>"_s.arg(QString::fromLatin1(c.item)));
        itens += det;
    }
    xml.replace(a, b - a, itens);
    const int nrreq = importar(NFeProcAssinada(xml, certificado()));
    ASSERT_GT(nrreq, 0);

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ITPDC WHERE NRREQ = ?"_s, {nrreq}), qint64(std::size(casos)) + 1);
    EXPECT_EQ(texto(u"SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEMNF = '7891000100103'"_s, {nrreq}), u"1102"_s)
        << "5102";
    n = 1;
    for (const auto &c : casos) {
        ++n;
        SCOPED_TRACE(c.item);
        EXPECT_EQ(texto(u"SELECT CFOP FROM T_ITPDC WHERE NRREQ = ? AND CDITEMNF = ?"_s, {nrreq, u"ITEM%1"_s.arg(n)})
                      .trimmed(),
                  QString::fromLatin1(c.entrada));
    }
    EXPECT_EQ(texto(u"SELECT CFOP FROM T_PDC WHERE NrReq = ?"_s, {nrreq}).trimmed(), u"2403"_s) << "the last line's";
    // Registered once each, entries, described by the invoice's operation.
    for (const char *novo : {"1653", "2108"}) {
        SCOPED_TRACE(novo);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ?"_s, {QString::fromLatin1(novo)}), 1);
        EXPECT_EQ(texto(u"SELECT ENTSAI FROM T_CFOP WHERE CDCFOP = ?"_s, {QString::fromLatin1(novo)}), u"E"_s);
        EXPECT_EQ(texto(u"SELECT DECFOP FROM T_CFOP WHERE CDCFOP = ?"_s, {QString::fromLatin1(novo)}),
                  u"VENDA DE MERCADORIA"_s);
    }
    for (const char *enviado : {"1102", "1403", "2102", "2403", "1202"})
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ?"_s, {QString::fromLatin1(enviado)}), 1)
            << enviado;
}

// An imported note comes into goods receipt with the invoice's ICMS base in
// "Base Calc" and the rest of its total in "Vlr Outras", as the import kept
// them; concluded, the note keeps both, and a typed "Vlr Outras" comes back
// as typed.
TEST_P(ImportacaoTest, BaseEOutrasDaNotaImportadaVemParaORecebimento)
{
    const int nrreq = importar(NFeProcAssinada(fixture(), certificado()));
    ASSERT_GT(nrreq, 0);
    const Currency base = dinheiro(u"SELECT vBC FROM T_PDC WHERE NrReq = ?"_s, {nrreq});
    const Currency outras = dinheiro(u"SELECT OUTRAS FROM T_PDC WHERE NrReq = ?"_s, {nrreq});
    ASSERT_GT(base, Currency());
    ASSERT_GT(outras, Currency());
    ASSERT_NE(base, outras);

    stock::NotaDeEntrada nota = stock::CarregarNota(db(), nrreq, 1);
    EXPECT_EQ(nota.cabecalho.baseCalc, base);
    EXPECT_EQ(nota.cabecalho.BCOutras, outras);

    for (stock::LinhaDaNota &l : nota.linhas)
        stock::CalcularLinha(nota.cabecalho, l, {});
    stock::ConcluirNota(db(), nota, {}, ambiente);
    EXPECT_EQ(dinheiro(u"SELECT BCOutras FROM T_PDC WHERE NrReq = ?"_s, {nrreq}), outras);
    stock::NotaDeEntrada outraVez = stock::CarregarNota(db(), nrreq, 1);
    EXPECT_EQ(outraVez.cabecalho.BCOutras, outras);
    outraVez.cabecalho.BCOutras = m("12.5");
    stock::ConcluirNota(db(), outraVez, {}, ambiente);
    EXPECT_EQ(stock::CarregarNota(db(), nrreq, 1).cabecalho.BCOutras, m("12.5")) << "as typed";
}

VX_DB_TEST_SUITE(ImportacaoTest);

TEST(RegrasDaImportacao, CfopCstECortes)
{
    struct Cfop
    {
        const char *item, *cadastro, *linha;
    };
    for (const Cfop &c : {Cfop{"5405", "1403", "1403"}, Cfop{"6102", "2102", "2102"}, Cfop{"6109", "2109", "2102"},
                          Cfop{"5110", "1110", "1102"}, Cfop{"1202", "2202", "1202"}, Cfop{"5655", "1653", "1653"},
                          Cfop{"5102", "1102", "1102"}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(stock::CfopDeEntradaDoCadastro(QString::fromLatin1(c.item)), QString::fromLatin1(c.cadastro));
        EXPECT_EQ(stock::CfopDeEntradaDoItem(QString::fromLatin1(c.item)), QString::fromLatin1(c.linha));
    }
    struct Cst
    {
        const char *cst, *csosn, *entrada;
    };
    for (const Cst &c : {Cst{"0", "", "000"}, Cst{"", "102", "040"}, Cst{"", "101", "040"}, Cst{"", "500", "500"},
                         Cst{"060", "", "060"}, Cst{"00", "", "000"}}) {
        SCOPED_TRACE(c.cst);
        EXPECT_EQ(stock::CstDaEntrada(QString::fromLatin1(c.cst), QString::fromLatin1(c.csosn)),
                  QString::fromLatin1(c.entrada));
    }
    struct Novo
    {
        const char *cst, *cfop, *codcst;
    };
    for (const Novo &c : {Novo{"000", "5102", "000"}, Novo{"010", "5102", "060"}, Novo{"020", "5102", "000"},
                          Novo{"041", "5102", "040"}, Novo{"070", "5102", "060"}, Novo{"", "5102", "000"},
                          Novo{"", "5405", "060"}, Novo{"", "6101", "000"}}) {
        SCOPED_TRACE(c.cst);
        EXPECT_EQ(stock::CstDoNovoProduto(QString::fromLatin1(c.cst), QString::fromLatin1(c.cfop)),
                  QString::fromLatin1(c.codcst));
    }
    const QString longo = u"COMERCIO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS DO NORTES LTDA"_s; // 63
    ASSERT_EQ(longo.size(), 63);
    EXPECT_EQ(stock::CortarNoEspaco(longo, 60), u"COMERCIO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS DO NORTES"_s);
    EXPECT_EQ(stock::CortarNoEspaco(longo, 30), u"COMERCIO E DISTRIBUICAO DE"_s);
    EXPECT_EQ(stock::CortarNoEspaco(u"PAPELARIA CENTRAL DO BAIRRO"_s, 60), u"PAPELARIA CENTRAL DO BAIRRO"_s);
    EXPECT_EQ(stock::CortarNoEspaco(u"PAPELARIA CENTRAL DO BAIRRO"_s, 30), u"PAPELARIA CENTRAL DO BAIRRO"_s);
}

TEST(RegrasDaImportacao, LeituraDaNotaGenuina)
{
    const stock::NFeDoFornecedor n = stock::LerNFeDoFornecedor(NFeProcAssinada(fixture(), certificado()), configuracao());
    EXPECT_EQ(n.Chave(), kChave);
    EXPECT_EQ(n.cUF, 35);
    EXPECT_EQ(n.CRT, 3);
    EXPECT_EQ(n.cStat, 100);
    EXPECT_EQ(n.Protocolo, u"135240000123456"_s);
    ASSERT_EQ(n.itens.size(), 2);
    EXPECT_EQ(n.itens.at(0).CST_ICMS, u"000"_s);
    EXPECT_EQ(n.itens.at(0).FatorX, *Currency::parseInvariant(u"6"));
    EXPECT_EQ(n.itens.at(1).CST_ICMS, u"060"_s);
    EXPECT_EQ(n.itens.at(1).CFOP, u"5405"_s);
    // 10 × 3 − 1: the line's discount counted once, not once per unit.
    stock::NFeDoFornecedor tres = n;
    tres.itens[0].vDesc = *Currency::parseInvariant(u"1");
    tres.itens[0].vUnCom = *Currency::parseInvariant(u"10");
    tres.itens[0].qCom = *Currency::parseInvariant(u"3");
    tres.itens.removeLast();
    EXPECT_EQ(tres.TotalDeProdutos(), *Currency::parseInvariant(u"29"));
}

// What the reader takes of each item and of the header: the ICMS of the
// item as the invoice states it (base, rate, value, reduction, origin and
// CST), its units and factor, and the freight mode and environment of the
// document.
TEST(RegrasDaImportacao, LeituraLevaOIcmsDeCadaItemEOsCodigosDaNota)
{
    QString xml = fixture();
    xml = trocar(xml, u"<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>1200.00</vBC>"_s,
                 u"<ICMS20><orig>1</orig><CST>20</CST><modBC>3</modBC><pRedBC>20.0000</pRedBC><vBC>1200.00</vBC>"_s);
    xml = trocar(xml, u"<vICMS>216.00</vICMS></ICMS00>"_s, u"<vICMS>216.00</vICMS></ICMS20>"_s);
    xml = trocar(xml, u"<qCom>24.0000</qCom>"_s, u"<qCom>0.0000</qCom>"_s);
    for (const auto &[modalidade, esperado] : {std::pair{"3", 3}, std::pair{"9", 9}}) {
        SCOPED_TRACE(modalidade);
        const QString comFrete = trocar(xml, u"<modFrete>0</modFrete>"_s,
                                        u"<modFrete>%1</modFrete>"_s.arg(QString::fromLatin1(modalidade)));
        const stock::NFeDoFornecedor n =
            stock::LerNFeDoFornecedor(NFeProcAssinada(comFrete, certificado()), configuracao());
        EXPECT_EQ(n.ModFrete, esperado);
        EXPECT_EQ(n.tpAmb, 1);
        EXPECT_EQ(n.vBC, quantia("1200"));
        EXPECT_EQ(n.vICMS, quantia("216"));
        ASSERT_EQ(n.itens.size(), 2);
        const stock::ItemDaNFe &arroz = n.itens.at(0), &cafe = n.itens.at(1);
        EXPECT_EQ(arroz.vBC, quantia("1200"));
        EXPECT_EQ(arroz.pICMS, quantia("18"));
        EXPECT_EQ(arroz.vICMS, quantia("216"));
        EXPECT_EQ(arroz.pRedBC, quantia("20"));
        EXPECT_EQ(arroz.RedBC, quantia("240")) << "20 % of the base";
        EXPECT_EQ(arroz.cstOrig, u"1"_s);
        EXPECT_EQ(arroz.orig, 1);
        EXPECT_EQ(arroz.CST_ICMS, u"120"_s);
        EXPECT_EQ(arroz.cst, u"120"_s);
        EXPECT_EQ(arroz.CFOP, u"5102"_s);
        EXPECT_EQ(arroz.uCom, u"FD"_s);
        EXPECT_EQ(arroz.uTrib, u"UN"_s);
        EXPECT_EQ(arroz.FatorX, quantia("6"));
        EXPECT_EQ(arroz.vDesc, quantia("34.50"));
        EXPECT_EQ(arroz.CST_PIS, u"01"_s);
        EXPECT_EQ(arroz.pPIS, quantia("1.65"));
        EXPECT_EQ(arroz.vCOFINS, quantia("91.20"));
        EXPECT_EQ(cafe.FatorX, quantia("1")) << "no commercial quantity: factor 1";
        EXPECT_EQ(cafe.pICMS, Currency());
        EXPECT_EQ(cafe.CST_ICMS, u"060"_s);
        EXPECT_EQ(cafe.cEANTrib, u"SEM GTIN"_s);
    }
}

} // namespace
} // namespace vx::test
