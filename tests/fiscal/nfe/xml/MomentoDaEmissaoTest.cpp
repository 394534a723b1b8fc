#include "tests/fiscal/nfe/NFeFixtures.h"
#include "tests/support/FusoDoProcesso.h"

#include "fiscal/dfe/FusoHorario.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/nfe/QRCodeNFCe.h"
#include "fiscal/nfe/xml/NFeXmlReader.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <ostream>

using namespace vx::nfe;
using namespace vx::nfe::test;
using namespace Qt::StringLiterals;

namespace {

// The document's moments are the instant the clock took, told in the shop
// state's offset, whatever zone the terminal runs in.
struct Momento
{
    const char *nome;
    const char *zonaDaMaquina;
    int cUF;
    const char *uf;
    QDateTime instante; // UTC
    QString escrito;    // as dhEmi, dhSaiEnt, dhCont and dhEvento state it
    QString anoMesDaChave;
};

void PrintTo(const Momento &m, std::ostream *os) { *os << m.nome; }

class MomentoDaEmissao : public ::testing::TestWithParam<Momento>
{
protected:
    void SetUp() override
    {
        vx::dfe::TTimeZoneConf c;
        c.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzPCN;
        vx::dfe::FusoHorario::Definir(c);
    }
    void TearDown() override { vx::dfe::FusoHorario::Definir(m_anterior); }

private:
    vx::dfe::TTimeZoneConf m_anterior = vx::dfe::FusoHorario::Atual();
};

QString entre(const QString &xml, const QString &tag)
{
    const QString abre = u'<' + tag + u'>';
    const qsizetype i = xml.indexOf(abre);
    if (i < 0)
        return {};
    const qsizetype j = xml.indexOf(u"</"_s + tag + u'>', i);
    return xml.mid(i + abre.size(), j - i - abre.size());
}

TEST_P(MomentoDaEmissao, OMesmoInstanteNoOffsetDoEstado)
{
    const Momento &m = GetParam();
    const vx::test::FusoDoProcesso fuso(m.zonaDaMaquina);
    // The clock's reading: the machine's local time of the instant.
    const QDateTime relogio = m.instante.toLocalTime();
    ASSERT_EQ(relogio.timeSpec(), Qt::LocalTime);

    TNFe nfe;
    preencherCabecalho(nfe, 55, 77);
    adicionarItem(nfe, u"1"_s, u"Leite integral 1 L"_s, "3", "4.79");
    totalizar(nfe);
    pagarEmDinheiro(nfe);
    nfe.Ide.cUF = m.cUF;
    nfe.Ide.dEmi = relogio;
    nfe.Ide.dSaiEnt = relogio;
    nfe.Ide.dhCont = relogio;
    nfe.Ide.xJust = u"Sem comunicação com a SEFAZ do estado"_s;
    TNFeXmlWriter writer(nfe);
    writer.GerarXml();
    const QString xml = QString::fromUtf8(writer.Document().XmlBytes());
    EXPECT_EQ(entre(xml, u"dhEmi"_s), m.escrito);
    EXPECT_EQ(entre(xml, u"dhSaiEnt"_s), m.escrito);
    EXPECT_EQ(entre(xml, u"dhCont"_s), m.escrito);
    // The key's year and month are the state's, as its dhEmi.
    EXPECT_EQ(writer.ChaveNFe().mid(2, 4), m.anoMesDaChave);
    // The model now holds the moment as stated: what the DANFE prints.
    EXPECT_EQ(nfe.Ide.dEmi, m.instante);
    EXPECT_EQ(nfe.Ide.dEmi.toString(u"yyyy-MM-ddTHH:mm:ss"_s), m.escrito.left(19));

    // Read back, the document says the same instant and writes it again alike.
    TNFe lida;
    TNFeXmlReader leitor(&lida);
    leitor.Arquivo = xml;
    ASSERT_NO_THROW(leitor.LerXml());
    EXPECT_EQ(lida.Ide.dEmi, m.instante);
    TNFeXmlWriter outra(lida);
    outra.GerarXml();
    EXPECT_EQ(entre(QString::fromUtf8(outra.Document().XmlBytes()), u"dhEmi"_s), m.escrito);

    // The QR code (version 1 carries dhEmi) states the document's moment,
    // both before the document was written and after.
    nfe.signature.DigestValue = u"Xh/Kq4gwPm+ZlxyAzRPlBAo2Mrs="_s;
    TConfiguracaoQRCodeNFCe qr;
    qr.VersaoQRCode = 1;
    qr.URLQRCode = u"https://nfce.exemplo.gov.br/qrcode"_s;
    qr.IdCSC = u"000001"_s;
    qr.CSC = u"0123456789ABCDEF0123456789ABCDEF"_s;
    const QString dhEmiHex = QString::fromLatin1(m.escrito.toLatin1().toHex());
    EXPECT_TRUE(TQRCodeNFCe::Gerar(nfe, qr).contains(dhEmiHex, Qt::CaseInsensitive));
    nfe.Ide.dEmi = relogio;
    EXPECT_TRUE(TQRCodeNFCe::Gerar(nfe, qr).contains(dhEmiHex, Qt::CaseInsensitive));

    // An event taken at the same instant states it alike.
    EXPECT_EQ(vx::dfe::TEventoNFe::DataHoraComOffset(relogio, m.cUF), m.escrito);
}

const QDateTime kTarde(QDate(2026, 3, 16), QTime(13, 30, 15), Qt::UTC);
// Early on the 1st in UTC and in Tokyo, still the 31st in every state.
const QDateTime kVirada(QDate(2026, 4, 1), QTime(2, 30, 15), Qt::UTC);

INSTANTIATE_TEST_SUITE_P(
    ZonasEEstados, MomentoDaEmissao,
    ::testing::Values(
        Momento{"terminal_utc_loja_sp", "UTC", 35, "SP", kTarde, u"2026-03-16T10:30:15-03:00"_s, u"2603"_s},
        Momento{"terminal_sp_loja_sp", "America/Sao_Paulo", 35, "SP", kTarde, u"2026-03-16T10:30:15-03:00"_s, u"2603"_s},
        Momento{"terminal_toquio_loja_sp", "Asia/Tokyo", 35, "SP", kTarde, u"2026-03-16T10:30:15-03:00"_s, u"2603"_s},
        Momento{"terminal_utc_loja_am", "UTC", 13, "AM", kTarde, u"2026-03-16T09:30:15-04:00"_s, u"2603"_s},
        Momento{"terminal_sp_loja_am", "America/Sao_Paulo", 13, "AM", kTarde, u"2026-03-16T09:30:15-04:00"_s, u"2603"_s},
        Momento{"terminal_toquio_loja_am", "Asia/Tokyo", 13, "AM", kTarde, u"2026-03-16T09:30:15-04:00"_s, u"2603"_s},
        Momento{"terminal_utc_loja_ac", "UTC", 12, "AC", kTarde, u"2026-03-16T08:30:15-05:00"_s, u"2603"_s},
        Momento{"terminal_sp_loja_ac", "America/Sao_Paulo", 12, "AC", kTarde, u"2026-03-16T08:30:15-05:00"_s, u"2603"_s},
        Momento{"terminal_toquio_loja_ac", "Asia/Tokyo", 12, "AC", kTarde, u"2026-03-16T08:30:15-05:00"_s, u"2603"_s},
        Momento{"dia_1_em_utc_ainda_31_em_sp", "UTC", 35, "SP", kVirada, u"2026-03-31T23:30:15-03:00"_s, u"2603"_s},
        Momento{"dia_1_em_toquio_ainda_31_no_acre", "Asia/Tokyo", 12, "AC", kVirada, u"2026-03-31T21:30:15-05:00"_s, u"2603"_s}),
    [](const ::testing::TestParamInfo<Momento> &i) { return std::string(i.param.nome); });

// A moment read from a document keeps the offset it states, whatever the
// state: an authority's reply in another offset is written back as it came.
TEST(MomentoDaEmissaoLido, OOffsetDoDocumentoFica)
{
    const QDateTime lido(QDate(2026, 3, 16), QTime(10, 30, 15), Qt::OffsetFromUTC, -3 * 3600);
    EXPECT_EQ(vx::dfe::FusoHorario::DataHoraNaUF(u"AM"_s, lido), u"2026-03-16T10:30:15-03:00"_s);
    EXPECT_EQ(vx::dfe::FusoHorario::DataHoraNaUF(u"AM"_s, QDateTime()), QString());
    // A typed offset tells the instant in it.
    vx::dfe::TTimeZoneConf manual;
    manual.ModoDeteccao = vx::dfe::TTimeZoneModoDeteccao::tzManual;
    manual.setTimeZoneStr(u"-02:00"_s);
    EXPECT_EQ(vx::dfe::FusoHorario::DataHoraNaUF(manual, u"SP"_s, kTarde.toLocalTime()), u"2026-03-16T11:30:15-02:00"_s);
}

} // namespace
