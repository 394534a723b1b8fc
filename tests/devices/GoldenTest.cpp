// Golden receipts: each folder of tests/devices/data holding "entrada.txt"
// is one case: the tagged text, the printer's settings in "caso.ini" and the
// bytes expected on the port in "esperado.bin". Pictures of the folder are
// put in the home's image folder first. Every stream is also left in the
// test artifacts, where the stream checker (check_streams.py) rebuilds its
// text, QR payloads and pictures independently.

#include "tests/devices/PosPrinterFixture.h"
#include "tests/support/TestEnv.h"

#include "core/util/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace vx::test {
namespace {

using namespace vx::devices;

TVIVoPosPaginaCodigo pagina(const QString &nome)
{
    static const QList<QPair<QString, TVIVoPosPaginaCodigo>> paginas{
        {QStringLiteral("pcNone"), TVIVoPosPaginaCodigo::pcNone}, {QStringLiteral("pc437"), TVIVoPosPaginaCodigo::pc437},
        {QStringLiteral("pc850"), TVIVoPosPaginaCodigo::pc850},   {QStringLiteral("pc852"), TVIVoPosPaginaCodigo::pc852},
        {QStringLiteral("pc860"), TVIVoPosPaginaCodigo::pc860},   {QStringLiteral("pcUTF8"), TVIVoPosPaginaCodigo::pcUTF8},
        {QStringLiteral("pc1252"), TVIVoPosPaginaCodigo::pc1252}};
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
    const IniFile ini = IniFile::load(pasta + QStringLiteral("/caso.ini"));
    auto valor = [&](const char *chave, const QString &padrao = {}) {
        return ini.value(QStringLiteral("caso"), QLatin1String(chave), padrao);
    };

    ScopedHome home;
    QDir().mkpath(home.path() + QStringLiteral("/imagens"));
    for (const QString &bmp : QDir(pasta).entryList({QStringLiteral("*.bmp")}))
        QFile::copy(pasta + u'/' + bmp, home.path() + QStringLiteral("/imagens/") + bmp);

    // A write-only port: nothing is asked of the printer, the stream is the whole job.
    ImpressoraGravada g(TVIVoPosPrinterModelo(valor("modelo").toInt()), QStringLiteral("LPT1"));
    g.p.PaginaDeCodigo = pagina(valor("pagina", QStringLiteral("pc850")));
    g.p.ColunasFonteNormal = valor("colunas", QStringLiteral("48")).toInt();
    g.p.EspacoEntreLinhas = quint8(valor("espaco", QStringLiteral("0")).toInt());
    g.p.LinhasEntreCupons = valor("linhasEntreCupons", QStringLiteral("0")).toInt();
    g.p.ConfigLogo.KeyCode2 = quint8(valor("keycode2", QStringLiteral("32")).toInt());
    g.p.Ativar();
    g.p.Imprimir(QString::fromUtf8(lerArquivo(pasta + QStringLiteral("/entrada.txt"))));
    const QByteArray fluxo = g.tudo();
    writeArtifact(QStringLiteral("devices"), GetParam() + QStringLiteral(".bin"), fluxo);

    compararComEsperado(pasta + QStringLiteral("/esperado.bin"), fluxo, true);
}

INSTANTIATE_TEST_SUITE_P(Casos, ReciboGolden, ::testing::ValuesIn(pastasDeCasos(QStringLiteral("*"), QStringLiteral("entrada.txt"))), [](const auto &info) {
    QString n = info.param;
    n.replace(u'-', u'_');
    return n.toStdString();
});

} // namespace
} // namespace vx::test
