// Golden receipts: each folder of tests/devices/data holding "entrada.txt"
// is one case: the tagged text, the printer's settings in "caso.ini" and the
// bytes expected on the port in "esperado.bin". Pictures of the folder are
// put in the home's image folder first. Every stream is also left in the
// test artifacts, where the stream checker (check_streams.py) rebuilds its
// text, QR payloads and pictures independently.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/TestEnv.h"

#include "core/util/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::devices;

TVIVoPosPaginaCodigo pagina(const QString &nome)
{
    static const QList<QPair<QString, TVIVoPosPaginaCodigo>> paginas{
        {u"pcNone"_s, TVIVoPosPaginaCodigo::pcNone}, {u"pc437"_s, TVIVoPosPaginaCodigo::pc437},
        {u"pc850"_s, TVIVoPosPaginaCodigo::pc850},   {u"pc852"_s, TVIVoPosPaginaCodigo::pc852},
        {u"pc860"_s, TVIVoPosPaginaCodigo::pc860},   {u"pcUTF8"_s, TVIVoPosPaginaCodigo::pcUTF8},
        {u"pc1252"_s, TVIVoPosPaginaCodigo::pc1252}};
    for (const auto &[n, p] : paginas)
        if (n == nome)
            return p;
    ADD_FAILURE() << "unknown code page " << nome.toStdString();
    return TVIVoPosPaginaCodigo::pc850;
}

class ReciboGolden : public ::testing::TestWithParam<QString>
{
};

TEST_P(ReciboGolden, SendsTheExpectedBytes)
{
    const QString pasta = QStringLiteral(VX_DEVICES_TEST_DATA "/") + GetParam();
    const IniFile ini = IniFile::load(pasta + u"/caso.ini"_s);
    auto valor = [&](const char *chave, const QString &padrao = {}) {
        return ini.value(u"caso"_s, QLatin1String(chave), padrao);
    };

    ScopedHome home;
    QDir().mkpath(home.path() + u"/imagens"_s);
    for (const QString &bmp : QDir(pasta).entryList({u"*.bmp"_s}))
        QFile::copy(pasta + u'/' + bmp, home.path() + u"/imagens/"_s + bmp);

    // A write-only port: nothing is asked of the printer, the stream is the whole job.
    ImpressoraGravada g(TVIVoPosPrinterModelo(valor("modelo").toInt()), u"LPT1"_s);
    g.p.PaginaDeCodigo = pagina(valor("pagina", u"pc850"_s));
    g.p.ColunasFonteNormal = valor("colunas", u"48"_s).toInt();
    g.p.EspacoEntreLinhas = quint8(valor("espaco", u"0"_s).toInt());
    g.p.LinhasEntreCupons = valor("linhasEntreCupons", u"0"_s).toInt();
    g.p.ConfigLogo.KeyCode2 = quint8(valor("keycode2", u"32"_s).toInt());
    g.p.Ativar();
    g.p.Imprimir(QString::fromUtf8(readFile(pasta + u"/entrada.txt"_s)));
    const QByteArray fluxo = g.tudo();
    writeArtifact(u"devices"_s, GetParam() + u".bin"_s, fluxo);

    compareWithGolden(pasta + u"/esperado.bin"_s, fluxo);
}

VX_GOLDEN_CASES(ReciboGolden, QStringLiteral(VX_DEVICES_TEST_DATA), u"*"_s, u"entrada.txt"_s);

} // namespace
} // namespace vx::test
