/*
 * Checks the definitions the program carries inside itself and the syntax check that INI text goes
 * through. Embedded texts are fetched by name and must each hold a section, while malformed text
 * must be refused with the file and the line at fault, both when handed straight to Conferir and
 * when Ler finds it in a folder.
 */
#include "fiscal/nfse/core/DefinicoesEmbutidas.h"

#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/DefinicoesDosProvedores.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

namespace Embutidas = nfse::DefinicoesEmbutidas;

// The message of the refusal of `texto` read as `arquivo`, empty when it is
// taken.
QString recusa(const QString &arquivo, const QString &texto)
{
    // Only EVIVoNFSeException counts as a refusal; an exception of another type passes through and
    // fails the test.
    try {
        Embutidas::Conferir(arquivo, texto);
    } catch (const nfse::EVIVoNFSeException &e) {
        return e.message();
    }
    return {};
}

TEST(DefinicoesEmbutidas, EveryCarriedDefinitionIsReadWithItsSections)
{
    const QStringList nomes = Embutidas::Nomes();
    // A lower bound, so new definitions can be added freely while a loss that leaves fewer than 42
    // is noticed.
    EXPECT_GE(nomes.size(), 42);
    for (const QString &nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QString texto;
        ASSERT_NO_THROW(texto = Embutidas::Texto(nome));
        EXPECT_TRUE(texto.contains(u'[')) << "no section";
    }
    // A line known to be in one definition, to show that the name brings its own text and not just
    // some text with a bracket.
    EXPECT_TRUE(Embutidas::Texto(u"TVIVoNFSeProviderISSCambe"_s).contains(u"Operacao=GeracaoNFSeRequest"_s));
}

TEST(DefinicoesEmbutidas, AMalformedDefinitionIsRefusedWithItsFileAndLine)
{
    const struct
    {
        const char *caso;
        QString texto;
        // Looked for inside the message. Lines count from 1 and blank ones count too: the unclosed
        // section comes after an empty third line and is reported as "linha 4".
        QString linha; // "" when the text is taken
    } casos[] = {
        {"sections, keys, comments and blank lines are taken",
         u"; comentário\n[Geral]\nValidar=0\n\n# outro\n[XmlRps]\nInfElemento=\n"_s, u""_s},
        {"a line without a key is refused", u"[Geral]\nValidar=0\nisto não é chave\n"_s, u"linha 3"_s},
        {"a key before any section is refused", u"Validar=0\n[Geral]\n"_s, u"linha 1"_s},
        {"an unclosed section is refused", u"[Geral]\nValidar=0\n\n[XmlRps\n"_s, u"linha 4"_s},
        {"a value without its key is refused", u"[Geral]\n=1\n"_s, u"linha 2"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString mensagem = recusa(u"provedores/Teste.ini"_s, c.texto);
        if (c.linha.isEmpty()) {
            EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
            continue;
        }
        EXPECT_TRUE(mensagem.contains(u"provedores/Teste.ini"_s)) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(c.linha)) << mensagem.toStdString();
    }
    // An unknown name throws instead of giving an empty text.
    EXPECT_THROW(Embutidas::Texto(u"TVIVoNFSeProviderQueNaoExiste"_s), nfse::EVIVoNFSeException);
}

TEST(DefinicoesEmbutidas, AMalformedFileInTheHomeIsRefusedWithItsPathAndLine)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString caminho = QDir(pasta.path()).filePath(u"abrasf2.ini"_s);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The fourth line has a space where the "=" should be, so it is neither a section nor a key.
    f.write("[Geral]\nValidar=0\n[GerarNFSe]\nOperacao GerarNfse\n");
    f.close();
    nfse::LinhaDoProvedor linha;
    // The folder has no file for this class, so the lookup falls back to the family's abrasf2.ini,
    // the malformed one.
    linha.Classe = u"TVIVoNFSeProviderTeste"_s;
    linha.Familia = nfse::TFamiliaDoLeiaute::faABRASF2;
    try {
        nfse::DefinicoesDosProvedores::Ler(linha, pasta.path());
        ADD_FAILURE() << "the malformed file was read";
    } catch (const nfse::EVIVoNFSeException &e) {
        const QString mensagem = e.message();
        EXPECT_TRUE(mensagem.contains(QDir::toNativeSeparators(caminho))) << mensagem.toStdString();
        EXPECT_TRUE(mensagem.contains(u"linha 4"_s)) << mensagem.toStdString();
    }
}

} // namespace
} // namespace vx::test
