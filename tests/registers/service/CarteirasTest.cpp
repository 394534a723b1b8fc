#include "core/report/Renderer.h"
#include "core/util/Error.h"
#include "registers/service/CarteirasDoSocio.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Where each word of a PDF starts, in millimetres from the page's top left,
// as pdftotext -bbox reads it.
QMultiHash<QString, QPointF> Palavras(const report::Document &d)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"c.pdf"_s);
    report::writePdf(d, pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression palavra(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"_s);
    QMultiHash<QString, QPointF> r;
    constexpr double mm = 25.4 / 72.0;
    for (auto m = palavra.globalMatch(html); m.hasNext();) {
        const auto x = m.next();
        r.insert(x.captured(3), QPointF(x.captured(1).toDouble() * mm, x.captured(2).toDouble() * mm));
    }
    return r;
}

SocioDaCarteira Socio()
{
    SocioDaCarteira s;
    s.cdcli = 42;
    s.matricula = u"42"_s;
    s.decli = u"CARLA"_s;
    s.endcli = u"RUA C"_s;
    s.rg = u"MG123"_s;
    s.cpf = u"52998224725"_s;
    s.estadoCivil = u"DIVORCIADO"_s;
    s.tipoSanguineo = u"O+"_s;
    s.nascimento = QDate(1990, 4, 1);
    s.admissao = QDate(2024, 1, 2);
    s.validade = QDate(2026, 12, 31);
    s.dependentes[0] = u"LEO"_s;
    return s;
}

TEST(Carteiras, FieldsWhereTheLayoutPutsThem)
{
    const auto frente = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Frente, {}));
    ASSERT_TRUE(frente.contains(u"CARLA"_s));
    EXPECT_NEAR(frente.value(u"CARLA"_s).x(), 14.3, 0.5);
    EXPECT_NEAR(frente.value(u"31/12/2026"_s).x(), 29.4, 0.5);

    // A positions line moves the field; lines of another kind or code do not.
    const PosicoesDasCarteiras p = PosicoesDasCarteiras::Ler(
        u"SE NOME 0100 0200\nSB NOME 0001 0001\nSE XXXX 0001 0001\nSE NASC ---0010 0020 ---0030 0040 ---0050 0060\n"_s);
    const auto movida = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Frente, p));
    EXPECT_NEAR(movida.value(u"CARLA"_s).x(), 100 * 25.4 / 96, 0.5);
    EXPECT_NEAR(movida.value(u"42"_s).x(), 24.6, 0.5) << "not in the file: its default";
    const auto verso = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Socio, LadoDaCarteira::Verso, p));
    EXPECT_TRUE(verso.contains(u"DIVORC"_s)) << "the civil status cut to six on the member's back";
    EXPECT_NEAR(verso.value(u"1990"_s).x(), 50 * 25.4 / 96, 0.5);
    const auto benemerito = Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Benemerito, LadoDaCarteira::Verso, {}));
    EXPECT_TRUE(benemerito.contains(u"DIVORCIADO"_s)) << "whole on the benefactor's back";
    const auto dependente =
        Palavras(CarteirasDoSocio::Imprimir(Socio(), Carteira::Dependente, LadoDaCarteira::Frente, {}, 0));
    EXPECT_TRUE(dependente.contains(u"000042"_s));
    EXPECT_NEAR(dependente.value(u"LEO"_s).x(), 10 + 68.6, 0.5) << "inside the 10 mm margin";

    SocioDaCarteira letras = Socio();
    letras.matricula = u"A1"_s;
    EXPECT_THROW(CarteirasDoSocio::Imprimir(letras, Carteira::Dependente, LadoDaCarteira::Frente, {}), Error);
    EXPECT_THROW(PosicoesDasCarteiras::Ler(u"SE NOME 01x0 0200"_s), Error);
}

TEST(Carteiras, TheRecordSheetInBothOrientations)
{
    const auto retrato = Palavras(CarteirasDoSocio::Ficha(Socio(), true, {}));
    EXPECT_NEAR(retrato.value(u"CARLA"_s).x(), 54.5, 0.5);
    EXPECT_NEAR(retrato.value(u"CARLA"_s).y(), 10 + 54.0, 1.5);
    EXPECT_NEAR(retrato.value(u"1990"_s).x(), 173.0, 0.5);
    EXPECT_TRUE(retrato.contains(u"LEO"_s));
    const auto paisagem = Palavras(CarteirasDoSocio::Ficha(Socio(), false, {}));
    EXPECT_NEAR(paisagem.value(u"LEO"_s).x(), 45.5, 0.5);
}

} // namespace
} // namespace vx::test
