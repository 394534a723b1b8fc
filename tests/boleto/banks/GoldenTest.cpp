// One case per folder of data/: input.json gives the bank, beneficiary,
// titles, layout and file number; barcode.txt, linha.txt, nosso.txt and
// remessa.rem are what the bank must produce. A case marked "espera_erro"
// is one the bank refuses: erro.txt holds the messages of the barcodes (empty
// when they are made) and of the remittance.
#include "tests/boleto/BoletoDeTeste.h"

#include "tests/support/GoldenFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QRegularExpression>

using namespace vx;
using namespace vx::boleto;

namespace {

class BoletoGolden : public ::testing::TestWithParam<QString>
{
};

QString pasta(const QString &caso)
{
    return QStringLiteral(VX_BOLETO_TEST_DATA) + u'/' + caso;
}

// The receivable keeps the digit the boleto shows: where the printed own
// number sets a digit apart (after "-", "." or a blank), it is the one kept.
void digitoImpressoEOGuardado(const QString &impresso, const QString &guardado)
{
    static const QRegularExpression aParte(QStringLiteral("[-. ]([0-9A-Za-z]+)$"));
    const QRegularExpressionMatch m = aParte.match(impresso);
    if (m.hasMatch())
        EXPECT_EQ(m.captured(1), guardado) << "printed " << impresso.toStdString();
}

} // namespace

TEST_P(BoletoGolden, ProduzOsArquivosEsperados)
{
    const QString caso = GetParam();
    const QJsonObject entrada = QJsonDocument::fromJson(test::readGoldenFile(pasta(caso) + QStringLiteral("/input.json"))).object();
    ASSERT_FALSE(entrada.isEmpty()) << "input.json is not a JSON object";
    test::RunDeTeste run = test::montarRun(entrada);
    Boleto &b = *run.boleto;
    if (entrada.value(u"espera_erro").toBool()) {
        // A run the bank must refuse, in its barcodes, its remittance or both.
        const QString erro = test::MensagemDoErro([&] {
            for (int i = 0; i < b.quantidadeDeTitulos(); ++i)
                b.banco().MontarCodigoBarras(b.titulo(i));
        });
        const QString erroDaRemessa = test::MensagemDoErro([&] { b.GerarRemessaStream(run.numeroRemessa); });
        ASSERT_FALSE(erro.isEmpty() && erroDaRemessa.isEmpty()) << "nothing was refused";
        test::compareWithGolden(pasta(caso) + QStringLiteral("/erro.txt"),
                                (QStringLiteral("barras: ") + erro + QStringLiteral("\nremessa: ") + erroDaRemessa + u'\n').toUtf8());
        return;
    }

    QByteArray barras, linhas, nossos;
    QStringList valores;
    for (int i = 0; i < b.quantidadeDeTitulos(); ++i) {
        const Titulo &t = b.titulo(i);
        const QString codigo = b.banco().MontarCodigoBarras(t);
        const QString linha = b.banco().MontarLinhaDigitavel(codigo, t);
        barras += codigo.toLatin1() + '\n';
        linhas += linha.toLatin1() + '\n';
        const QString impresso = b.banco().MontarCampoNossoNumero(t);
        nossos += impresso.toLatin1() + '\n';
        digitoImpressoEOGuardado(impresso, b.banco().DigitoImpressoDoNossoNumero(t));
        const QString centavos = QString::number(t.ValorDocumento().roundedHalfEven(2).raw() / 100);
        valores.append(centavos);
        test::deixarCodigoDeBarras(caso + u'-' + QString::number(i + 1), codigo, linha, t.Vencimento(), centavos);
        test::deixarChave(caso + u'-' + QString::number(i + 1), codigo, b.banco().perfil());
    }
    const auto arquivo = b.GerarRemessaStream(run.numeroRemessa);
    test::deixarRemessa(caso, arquivo.conteudo, b, valores);

    test::compareWithGolden(pasta(caso) + QStringLiteral("/barcode.txt"), barras);
    test::compareWithGolden(pasta(caso) + QStringLiteral("/linha.txt"), linhas);
    test::compareWithGolden(pasta(caso) + QStringLiteral("/nosso.txt"), nossos);
    test::compareWithGolden(pasta(caso) + QStringLiteral("/remessa.rem"), arquivo.conteudo);
}

VX_GOLDEN_CASES(BoletoGolden, QStringLiteral(VX_BOLETO_TEST_DATA), QStringLiteral("*"), QStringLiteral("input.json"));
