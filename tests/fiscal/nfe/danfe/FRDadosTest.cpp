// The datasets of the template prints: golden dumps of every field of every
// dataset for three documents (tests/fiscal/nfe/danfe/data/<case>/datasets.txt), and
// tables of the rules that fill them.
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "tests/support/GoldenFolder.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFEFR.h"
#include "tests/fiscal/nfe/danfe/DANFeFixtures.h"
#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include "vx_source_dir.h"

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// Keeps every field on one line of the dump and the result reversible. CR, LF and the backslash
// itself are written as two characters, so a text holding a real line break differs from one
// holding a backslash followed by the letter n.
QString escapar(const QString &t)
{
    QString r = t;
    // The backslash has to be doubled first. Done last, it would double the ones just added for CR
    // and LF, and a line break would come out as two backslashes and an n.
    return r.replace(u"\\"_s, u"\\\\"_s).replace(u"\r"_s, u"\\r"_s).replace(u"\n"_s, u"\\n"_s);
}

// Formats by the field's declared type, not by what the variant happens to hold, so the same field
// reads alike in all dumps. The parameter and event tests below compare these very forms.
QString comoTexto(const TCampoFR &campo, const QVariant &v)
{
    // Tested before the type, so a field never filled shows as <nulo> and stays apart from an
    // empty text, 0.0000 or false.
    if (v.isNull())
        return u"<nulo>"_s;
    switch (campo.Tipo) {
    // Four fixed decimals whatever the value: 10.5 is written 10.5000.
    case TTipoCampoFR::ftFloat: return QString::number(v.toDouble(), 'f', 4);
    case TTipoCampoFR::ftDateTime:
        // A value that is present but holds no valid moment gives <zero>, which is not the same as
        // <nulo>. The row "protocolo so numero" expects exactly this.
        return v.toDateTime().isValid() ? v.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s) : u"<zero>"_s;
    case TTipoCampoFR::ftBoolean: return v.toBool() ? u"true"_s : u"false"_s;
    case TTipoCampoFR::ftBlob:
    // The bytes are read as UTF-8 so the golden file stays legible. The prefix tells such a field
    // from a plain text with the same content.
    case TTipoCampoFR::ftGraphic: return u"bytes:"_s + escapar(QString::fromUtf8(v.toByteArray()));
    default: return escapar(v.toString());
    }
}

// Every dataset in registry order, every row, every field.
QString despejo(TVIVoNFeFRClass &dm)
{
    QString out;
    for (TDataSetFR *ds : dm.DataSets()) {
        // A dataset that is not active is written as "fechado", so it cannot pass for an open one
        // with linhas=0.
        out += u"[%1] %2\n"_s.arg(ds->UserName(), ds->Ativo() ? u"linhas=%1"_s.arg(ds->RecordCount()) : u"fechado"_s);
        // Field name and value go into the last arg call together. Qt replaces both in one pass,
        // so a percent sign and digit inside a value is not taken for a placeholder.
        for (int i = 0; i < ds->RecordCount(); ++i)
            for (const TCampoFR &c : ds->Campos())
                out += u"%1[%2].%3=%4\n"_s.arg(ds->UserName()).arg(i).arg(c.Nome, comoTexto(c, ds->Valor(c.Nome, i)));
    }
    return out;
}

// The case name is the folder under data, so a new case needs its own folder with a datasets.txt.
// The comparison is made on UTF-8 bytes.
void compararComOuro(const QString &caso, const QString &obtido)
{
    vx::test::compareWithGolden(QStringLiteral(VX_SOURCE_DIR) + u"/tests/fiscal/nfe/danfe/data/"_s + caso + u"/datasets.txt"_s, obtido.toUtf8());
}

// An NF-e with references, instalments, two volumes, the carrier and the
// places of pickup and delivery.
void preencherNFeCompleta(TNFe &n)
{
    // Has to come first: the lines below add to what it fills or overwrite it, and the invoice
    // values further down are read from the totals of this same note.
    preencherNFe(n, 7788, 2);
    n.Ide.dSaiEnt = QDateTime(QDate(2026, 3, 16), QTime(14, 5, 0));
    n.Ide.NFref.Add().refNFe = u"35260311222333000181550010000077001123456780"_s;
    n.Ide.NFref.Add().refNFe = u"35260311222333000181550010000077011123456781"_s;
    // The accent, the apostrophe and the parentheses are the same as in a row of the
    // NomeDoMunicipio table, which gives the normalised form of this name.
    n.Dest.EnderDest.xMun = u"Santa Bárbara d'Oeste (SP)"_s;
    n.Dest.EnderDest.fone = u"19 3455-1234"_s;
    n.Transp.modFrete = TpcnModalidadeFrete::mfContaDestinatario;
    n.Transp.Transporta.CNPJCPF = u"04252011000110"_s;
    n.Transp.Transporta.xNome = u"Transportes Ligeiro Ltda"_s;
    n.Transp.Transporta.IE = u"123456789012"_s;
    n.Transp.Transporta.xEnder = u"Rodovia Anhanguera km 100"_s;
    n.Transp.Transporta.xMun = u"São José d'Oeste"_s;
    n.Transp.Transporta.UF = u"SP"_s;
    n.Transp.veicTransp.placa = u"ABC1D23"_s;
    n.Transp.veicTransp.UF = u"SP"_s;
    // The volumes differ in quantity and number only (1 and 2). Both weigh 10.5 net and 11.25
    // gross.
    for (int i = 1; i <= 2; ++i) {
        TVolCollectionItem &v = n.Transp.Vol.Add();
        v.qVol = i;
        v.esp = u"CAIXA"_s;
        v.marca = u"MSJ"_s;
        v.nVol = QString::number(i);
        v.pesoL = R("10.5");
        v.pesoB = R("11.25");
    }
    n.Cobr.Fat.nFat = u"7788"_s;
    n.Cobr.Fat.vOrig = n.Total.ICMSTot.vNF;
    n.Cobr.Fat.vLiq = n.Total.ICMSTot.vNF;
    for (int i = 1; i <= 3; ++i) {
        TDupCollectionItem &d = n.Cobr.Dup.Add();
        // Padded to three digits: 1 becomes 001.
        d.nDup = QString::number(i).rightJustified(3, u'0');
        // The month moves with the counter: the first falls due on 2026-04-16, the third on
        // 2026-06-16. With a null QTime, Qt sets the moment to midnight.
        d.dVenc = QDateTime(QDate(2026, 3 + i, 16), QTime());
        d.vDup = R("2.00");
    }
    n.Retirada.xLgr = u"Rua do Depósito"_s;
    n.Retirada.nro = u"10"_s;
    n.Retirada.xBairro = u"Distrito Industrial"_s;
    n.Retirada.cMun = 3550308;
    n.Retirada.xMun = u"São Paulo"_s;
    n.Retirada.UF = u"SP"_s;
    n.Retirada.CNPJCPF = u"11222333000181"_s;
    // The postal code is a number, so its leading zero is not held: 4001000 stands for the eight
    // digits 04001000.
    n.Retirada.CEP = 4001000;
    n.Entrega.xLgr = u"Rua das Palmeiras"_s;
    n.Entrega.nro = u"500"_s;
    n.Entrega.xBairro = u"Jardim"_s;
    n.Entrega.xMun = u"São José d'Oeste"_s;
    n.Entrega.UF = u"SP"_s;
    n.Entrega.CNPJCPF = u"12345678909"_s;
    n.Entrega.xNome = u"José da Silva"_s;
    // The pipe in the middle puts into the golden dump what becomes of that character in the
    // additional information.
    n.InfAdic.infCpl = u"Pedido 4471|Entrega agendada"_s;
    n.compra.xPed = u"PED-4471"_s;
}

// Two independent pairs: danfe reads the notes of componente, danfce those of outro, so a note
// added to one is not among the other's. The components and the clock are declared before the
// prints that are given them and are therefore destroyed after them.
class DadosFR : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With a clock that stands still, whatever the datasets take from it is the same in every
        // run, and the golden files can hold it.
        danfe.SetRelogio(relogio);
        danfe.SetVIVoNFe(&componente);
        danfce.SetRelogio(relogio);
        danfce.SetVIVoNFe(&outro);
        danfe.Sistema = danfce.Sistema = u"Vendrix"_s;
        danfe.Usuario = u"caixa1"_s;
    }
    vx::test::ScopedHome home;
    RelogioFixo relogio;
    ComponenteDeTeste componente;
    ComponenteDeTeste outro;
    TVIVoNFeDANFEFR danfe;
    TVIVoNFeDANFCEFR danfce;
};

TEST_F(DadosFR, NFeComReferenciasDuplicatasEVolumes)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFeCompleta(n);
    // Set ahead of the load, because the dump is taken from what the datasets held when
    // CarregaDadosNFe filled them.
    danfe.ExibeCampoDePagamento = TpcnInformacoesDePagamento::eipQuadro;
    TVIVoNFeFRClass &dm = danfe.DataModule();
    dm.SetNFe(&n);
    dm.CarregaDadosNFe();
    compararComOuro(u"nfe-referencias-duplicatas-volumes"_s, despejo(dm));
}

TEST_F(DadosFR, NFCeComCPFCartaoDinheiroETroco)
{
    TNFe &n = outro.AdicionarNota();
    preencherNFCe(n, 4321, 2);
    // The QR code is given to the component, not to the note, and has to be there before the
    // datasets are loaded.
    outro.QRCode = qrCodeDeTeste(2);
    TVIVoNFeFRClass &dm = danfce.DataModule();
    dm.SetNFe(&n);
    dm.CarregaDadosNFe();
    compararComOuro(u"nfce-cpf-cartao-dinheiro-troco"_s, despejo(dm));
}

TEST_F(DadosFR, NFeCanceladaEmHomologacao)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 9911, 1);
    // The cancellation is stated by the note's own status here; the print's Cancelada property is
    // left alone. MensagemEmMarcaDagua takes the other way.
    n.procNFe.cStat = 101;
    n.procNFe.xMotivo = u"Cancelamento de NF-e homologado"_s;
    TVIVoNFeFRClass &dm = danfe.DataModule();
    dm.SetNFe(&n);
    dm.CarregaDadosNFe();
    compararComOuro(u"nfe-cancelada-homologacao"_s, despejo(dm));
}

// Letters lose their accents and go to upper case, while blanks, digits, apostrophes and plain
// hyphens stay. Parentheses vanish without leaving a blank, so "d'Oeste (SP)" ends as "D'OESTE
// SP".
TEST(NomeDoMunicipio, Normalizado)
{
    // UTF-16 literals bring the accented letters into QString without passing through a narrow
    // character encoding.
    const std::pair<const char16_t *, const char16_t *> casos[] = {
        {u"São José d'Oeste", u"SAO JOSE D'OESTE"},
        {u"Santa Bárbara d'Oeste (SP)", u"SANTA BARBARA D'OESTE SP"},
        {u"Embu-Guaçu", u"EMBU-GUACU"},
        {u"Mogi Mirim 2", u"MOGI MIRIM 2"},
        {u"Ñandú ÿ Ýpsilon", u"NANDU Y YPSILON"},
        {u"Açaí–Mirim", u"ACAI MIRIM"},   // a dash above 127 becomes a blank
        {u"Vila/Nova.", u"VILANOVA"},      // signs up to 127 are dropped
    };
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(TVIVoNFeFRClass::NormalizarNomeMunicipio(QString::fromUtf16(entrada)), QString::fromUtf16(saida))
            << QString::fromUtf16(entrada).toStdString();
}

// The refusal comes from the constructor itself, so no module without an owner ever exists. The
// message is compared word for word.
TEST_F(DadosFR, SemDonoRecusado)
{
    try {
        TVIVoNFeFRClass dm(nullptr);
        ADD_FAILURE() << "a data module needs its print component";
    } catch (const EVIVoNFeException &e) {
        EXPECT_EQ(e.message(), u"AOwner deve ser do tipo TVIVoDFeDANFeReport"_s);
    }
}

// One row of the parameter table: the first fields set up the note and the print, those from
// descricao on are expected results. <nulo> and <zero> are the forms comoTexto writes, and <chave>
// is a marker the loop replaces with a key it computes.
struct CasoParametros
{
    const char *nome;
    TVIVoTipoEmissao tpEmis;
    int cStat;
    // When false, the loop clears the protocol number and date that preencherNFe put on the note.
    bool comProtocolo;
    // The print's own Protocolo. When not empty it wins over the note's: with 135000000000999
    // given here, the note's 135260000123456 no longer shows.
    const char *protocoloDoDono;
    const char *descricao;
    const char *valor;
    const char *nProt;
    const char *dhRecbto;
    const char *mensagem0;
    // Whether ConsultaAutenticidade must hold a text; the FS-DA row is the one that expects it
    // empty.
    bool consulta;
};

TEST_F(DadosFR, ParametrosPorTipoDeEmissaoEProtocolo)
{
    // For a normal emission the status picks the heading: 101 the cancellation, 302 the denial,
    // 100 or 0 the authorisation. A protocol given with its date is split, "135000000000999 -
    // 15/03/2026 08:09:10" yielding number and moment, and one without a date yields <zero>. Under
    // DPEC the text is not split: it goes whole into nProt and the moment stays null. That given
    // protocol also keeps the line about missing authorisation out of Mensagem0, although the note
    // has status 0 and no protocol.
    const CasoParametros casos[] = {
        {"normal autorizada", TVIVoTipoEmissao::teNormal, 100, true, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "135260000123456 16/03/2026 10:31:02", "135260000123456", "2026-03-16 10:31:02", "SEM VALOR FISCAL\n\r",
         true},
        {"normal sem protocolo", TVIVoTipoEmissao::teNormal, 0, false, "", "PROTOCOLO DE AUTORIZAÇÃO DE USO",
         "NFe sem Autorização de Uso da SEFAZ", "<nulo>", "<nulo>",
         "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r", true},
        {"cancelada", TVIVoTipoEmissao::teNormal, 101, true, "", "PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO",
         "135260000123456 16/03/2026 10:31:02", "135260000123456", "2026-03-16 10:31:02",
         "SEM VALOR FISCAL\r\nNFE CANCELADA\n\r", true},
        {"denegada", TVIVoTipoEmissao::teNormal, 302, true, "", "PROTOCOLO DE DENEGAÇÃO DE USO",
         "135260000123456 16/03/2026 10:31:02", "135260000123456", "2026-03-16 10:31:02",
         "SEM VALOR FISCAL\r\nNFe DENEGADA pelo Fisco\n\r", true},
        {"protocolo com data", TVIVoTipoEmissao::teNormal, 100, true, "135000000000999 - 15/03/2026 08:09:10",
         "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135000000000999 - 15/03/2026 08:09:10", "135000000000999",
         "2026-03-15 08:09:10", "SEM VALOR FISCAL\n\r", true},
        {"protocolo so numero", TVIVoTipoEmissao::teNormal, 100, true, "135000000000999",
         "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135000000000999", "135000000000999", "<zero>", "SEM VALOR FISCAL\n\r",
         true},
        {"FS-DA", TVIVoTipoEmissao::teFSDA, 0, false, "", "DADOS DA NF-E", "<chave>", "<nulo>", "<nulo>",
         "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r", false},
        {"DPEC sem protocolo", TVIVoTipoEmissao::teDPEC, 0, false, "", "NÚMERO DE REGISTRO DPEC", "<nulo>", "<nulo>",
         "<nulo>", "SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r", true},
        {"DPEC com protocolo consultado", TVIVoTipoEmissao::teDPEC, 0, false, "135000000000999 15/03/2026 08:09:10",
         "NÚMERO DE REGISTRO DPEC", "135000000000999 15/03/2026 08:09:10", "135000000000999 15/03/2026 08:09:10",
         "<nulo>", "SEM VALOR FISCAL\n\r", true},
        {"offline autorizada", TVIVoTipoEmissao::teOffLine, 100, true, "", "<nulo>",
         "135260000123456 16/03/2026 10:31:02", "135260000123456", "2026-03-16 10:31:02", "SEM VALOR FISCAL\n\r",
         true},
    };
    for (const CasoParametros &c : casos) {
        SCOPED_TRACE(c.nome);
        // Component, note and print are new for each row, so no protocol, status or emission type
        // carries over from the row before.
        ComponenteDeTeste comp;
        TNFe &n = comp.AdicionarNota();
        preencherNFe(n, 100, 1);
        n.Ide.tpEmis = c.tpEmis;
        n.procNFe.cStat = c.cStat;
        // This must follow preencherNFe, which fills the number and date that the rows with a
        // protocol expect.
        if (!c.comProtocolo) {
            n.procNFe.nProt.clear();
            n.procNFe.dhRecbto = QDateTime();
        }
        TVIVoNFeDANFEFR d;
        d.SetVIVoNFe(&comp);
        d.Protocolo = QString::fromUtf8(c.protocoloDoDono);
        TVIVoNFeFRClass &dm = d.DataModule();
        dm.SetNFe(&n);
        dm.CarregaDadosParametros();
        const TDataSetFR &p = dm.cdsParametros;
        // Reads through comoTexto, so that a null field can be told from an empty one. The field
        // is dereferenced unchecked, so the name must exist in the dataset.
        auto valor = [&](const char *campo) {
            const TCampoFR *f = p.Campo(QString::fromLatin1(campo));
            return comoTexto(*f, p.Valor(QString::fromLatin1(campo)));
        };
        EXPECT_EQ(valor("Contingencia_Descricao"), QString::fromUtf8(c.descricao));
        // The FS-DA value is a key that depends on the note, so it cannot stand in the table. It
        // is generated once the note is complete and then grouped as the print shows it.
        const QString esperado = QString::fromUtf8(c.valor) == u"<chave>"
                                     ? vx::dfe::FormatarChaveAcesso(comp.GerarChaveContingencia(n))
                                     : QString::fromUtf8(c.valor);
        EXPECT_EQ(valor("Contingencia_Valor"), esperado);
        EXPECT_EQ(valor("nProt"), QString::fromUtf8(c.nProt));
        EXPECT_EQ(valor("dhRecbto"), QString::fromUtf8(c.dhRecbto));
        // Compared raw, so the order of the control characters counts: lines inside the text are
        // parted by CR LF, but the text ends in LF CR.
        EXPECT_EQ(p.Texto(u"Mensagem0"_s), QString::fromUtf8(c.mensagem0));
        EXPECT_EQ(p.Texto(u"ConsultaAutenticidade"_s).isEmpty(), !c.consulta);
    }
}

TEST_F(DadosFR, MensagemEmMarcaDagua)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 5, 1);
    danfe.MarcaDaguaMSG = u"CÓPIA"_s;
    // The property alone brings the cancellation line; the note's status is left as preencherNFe
    // gave it.
    danfe.Cancelada = true;
    TVIVoNFeFRClass &dm = danfe.DataModule();
    dm.SetNFe(&n);
    dm.CarregaDadosParametros();
    // The marks stay whole: the field's size of 60 is no cut.
    EXPECT_EQ(dm.cdsParametros.Texto(u"Mensagem0"_s), u"SEM VALOR FISCAL\r\nNFE CANCELADA\n\rCÓPIA"_s);
}

// One row of the event table. An empty documento adds no entry to autXML, and xJust is the
// expected text without the prefix comoTexto gives to bytes.
struct CasoEvento
{
    const char *nome;
    TVIVoTipoEvento tipo;
    const char *codigo;
    const char *documento;
    TAutorizacao autorizacao;
    const char *xJust;
};

TEST_F(DadosFR, EventosCartaDeCorrecaoEAtorInteressado)
{
    TNFe &n = componente.AdicionarNota();
    preencherNFe(n, 31, 1);
    // The text in xJust is made up for the interested party only. A number of 11 digits is
    // labelled CPF and one of 14 CNPJ, and the authorisation type is left out when it was not
    // informed.
    const CasoEvento casos[] = {
        {"carta de correcao", TVIVoTipoEvento::teCCe, "110110", "", TAutorizacao::taNaoInformar, "<nulo>"},
        {"ator com CPF", TVIVoTipoEvento::teAtorInteressadoNFe, "110150", "12345678909", TAutorizacao::taPermite,
         "CPF: 12345678909 - Tipo Autorização: 1"},
        {"ator com CNPJ sem tipo", TVIVoTipoEvento::teAtorInteressadoNFe, "110150", "04252011000110",
         TAutorizacao::taNaoInformar, "CNPJ: 04252011000110"},
    };
    for (const CasoEvento &c : casos) {
        SCOPED_TRACE(c.nome);
        // Without this the events of earlier rows would remain, and index 1 below would keep
        // choosing the first row's event.
        componente.Eventos.Clear();
        auto &e = componente.Eventos.New();
        e.InfEvento.tpEvento = c.tipo;
        e.InfEvento.chNFe = chaveDe(n);
        // The id is ID, the six-digit event code, the 44-digit key and a two-digit sequence, and
        // so agrees with chNFe and nSeqEvento set beside it.
        e.InfEvento.id = u"ID"_s + QString::fromLatin1(c.codigo) + chaveDe(n) + u"01"_s;
        e.InfEvento.nSeqEvento = 1;
        e.InfEvento.tpAmb = TVIVoTipoAmbiente::taHomologacao;
        e.InfEvento.dhEvento = QDateTime(QDate(2026, 3, 17), QTime(9, 0, 0));
        e.InfEvento.detEvento.setXCondUso(u"A Carta de Correção é disciplinada pelo art. 7º com: I - as variáveis|II - a correção"_s);
        e.InfEvento.detEvento.xCorrecao = u"Onde se lê Rua das Flores|leia-se Rua das Rosas"_s;
        if (QString::fromLatin1(c.documento).size() > 0)
            e.InfEvento.detEvento.autXML.New().CNPJCPF = QString::fromLatin1(c.documento);
        e.InfEvento.detEvento.tpAutorizacao = c.autorizacao;
        e.RetInfEvento.cStat = 135;
        e.RetInfEvento.xMotivo = u"Evento registrado e vinculado a NF-e"_s;
        e.RetInfEvento.nProt = u"135260000777777"_s;
        e.RetInfEvento.dhRegEvento = QDateTime(QDate(2026, 3, 17), QTime(9, 0, 5));
        // Counts from 1: the first event is chosen. It must be set before CarregaDadosEventos.
        danfe.FIndexImpressaoEventosIndividual = 1;
        TVIVoNFeFRClass &dm = danfe.DataModule();
        dm.CarregaDadosEventos();
        const TDataSetFR &ev = dm.cdsEventos;
        // Stops here if the row is missing, since all the checks below read row 0.
        ASSERT_EQ(ev.RecordCount(), 1);
        const QString chave = chaveDe(n);
        EXPECT_EQ(ev.Texto(u"Modelo"_s), u"55"_s);
        // Model, series, number and month are parts of the 44-digit key: the series is the three
        // digits from offset 22, the number the nine after it (31 gives 000000031), and the digits
        // 2603 near its start read as 03/26.
        EXPECT_EQ(ev.Texto(u"Serie"_s), chave.mid(22, 3));
        EXPECT_EQ(ev.Texto(u"Numero"_s), u"000000031"_s);
        EXPECT_EQ(ev.Texto(u"MesAno"_s), u"03/26"_s);
        EXPECT_EQ(ev.Texto(u"Barras"_s), chave);
        EXPECT_EQ(ev.Texto(u"ChaveAcesso"_s), vx::dfe::FormatarChaveAcesso(chave));
        // The test sets no cOrgao on the event, yet 35, the code of São Paulo, is expected.
        EXPECT_EQ(ev.Valor(u"cOrgao"_s).toInt(), 35);
        EXPECT_EQ(ev.Texto(u"tpAmb"_s), u"HOMOLOGAÇÃO - SEM VALOR FISCAL"_s);
        EXPECT_EQ(ev.Texto(u"TipoEvento"_s), QString::fromLatin1(c.codigo));
        EXPECT_EQ(ev.Valor(u"cStat"_s).toInt(), 135);
        EXPECT_EQ(ev.Texto(u"nProt"_s), u"135260000777777"_s);
        // The marker stays on the condition's text, each followed by a break;
        // in the correction it becomes the break.
        EXPECT_EQ(QString::fromUtf8(ev.Valor(u"xCondUso"_s).toByteArray()),
                  u"A Carta de Correção é disciplinada pelo art. 7º com:\r I - as variáveis|\rII - a correção"_s);
        EXPECT_EQ(QString::fromUtf8(ev.Valor(u"xCorrecao"_s).toByteArray()),
                  u"Onde se lê Rua das Flores\rleia-se Rua das Rosas"_s);
        const TCampoFR *just = ev.Campo(u"xJust"_s);
        // A filled field may come with the bytes prefix while a null one reads <nulo>. Dropping
        // the prefix lets one table column serve both.
        EXPECT_EQ(comoTexto(*just, ev.Valor(u"xJust"_s)).remove(u"bytes:"_s), QString::fromUtf8(c.xJust));
    }
}

} // namespace
