#pragma once

// What the tests of the city systems check the same way: the codes of a
// response, xmllint's word on what went out, and, for the case folders, the
// outcome and the values the [Esperado] group of a case names.
#include "core/util/IniFile.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/ProvedorNFSe.h"
#include "fiscal/nfse/core/RespostasNFSe.h"
#include "tests/support/GoldenFolder.h"
#include "tests/support/StandIn.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

namespace vx::test {

// xmllint's word on a text: empty when well-formed.
inline QString XmllintNoout(const QByteArray &xml)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    p.write(xml);
    p.closeWriteChannel();
    // One that never ends says so: its exit code would still read 0.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint não terminou");
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(saída %1)").arg(p.exitCode());
}

inline QStringList CodigosDe(const vx::nfse::TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Erros)
        l << e.Codigo;
    return l;
}

// The text `xml` read by `provedor` into `lido`, which must read as a
// document of kind `esperado` (the reader starts from another kind, so it
// has to tell); false when it does not read at all.
inline bool LerComoTipo(vx::nfse::TVIVoNFSeXProvider &provedor, const QString &xml, vx::nfse::TNFSe &lido,
                        vx::nfse::TtpXML esperado)
{
    vx::nfse::TtpXML tipo = esperado == vx::nfse::TtpXML::txmlRPS ? vx::nfse::TtpXML::txmlNFSe : vx::nfse::TtpXML::txmlRPS;
    QString tratado;
    if (!provedor.LerXML(xml, lido, tipo, tratado))
        return false;
    EXPECT_EQ(tipo, esperado);
    return true;
}

// The RPS text `xml` read back by `provedor` into `lido`, as above.
inline bool LerRpsDeVolta(vx::nfse::TVIVoNFSeXProvider &provedor, const QString &xml, vx::nfse::TNFSe &lido)
{
    return LerComoTipo(provedor, xml, lido, vx::nfse::TtpXML::txmlRPS);
}

// A reply that is broken, refused or missing, by the name a case gives it.
struct FalhaDaResposta
{
    const char *nome;
    StandInResponse resposta;
};

// A reply that is broken, refused or missing, by the name a case gives it,
// and the error code it must read as.
struct FalhaComCodigo
{
    const char *nome;
    StandInResponse resposta;
    QString codigo;
};

// The first error code of each response that has errors, in the order
// given, joined by commas; none of those reads as success.
inline QString PrimeirosCodigosDe(std::initializer_list<const vx::nfse::TNFSeWebserviceResponse *> respostas)
{
    QStringList codigos;
    for (const vx::nfse::TNFSeWebserviceResponse *r : respostas)
        if (!r->Erros.isEmpty()) {
            codigos << r->Erros.first().Codigo;
            EXPECT_FALSE(r->Sucesso);
        }
    return codigos.join(u',');
}

// The case folders under `raiz`, each with its caso.ini, and the test name
// of a case from its folder.
inline QStringList PastasDosCasos(const QString &raiz)
{
    return goldenCases(raiz, QStringLiteral("*"), QStringLiteral("caso.ini"));
}
struct NomeDoTesteDoCaso
{
    template <class Info> std::string operator()(const Info &info) const { return goldenTestName(info.param); }
};

// The caso.ini of a case folder.
inline vx::IniFile CasoDaPasta(const QString &pasta)
{
    return vx::IniFile::fromText(QString::fromUtf8(readGoldenFile(pasta + QStringLiteral("/caso.ini"))));
}

// The success and the error codes, in order, that the case expects; a
// mismatch tells the codes and the first description.
inline void ConferirSucessoEErros(const vx::nfse::TNFSeWebserviceResponse &r, const vx::IniFile &caso)
{
    const QString esperado = QStringLiteral("Esperado");
    EXPECT_EQ(r.Sucesso, caso.value(esperado, QStringLiteral("Sucesso")) == QStringLiteral("1"))
        << CodigosDe(r).join(u',').toStdString() << (r.Erros.isEmpty() ? std::string() : r.Erros.first().Descricao.toStdString());
    EXPECT_EQ(CodigosDe(r).join(u','), caso.value(esperado, QStringLiteral("Erros")));
}

// Each value whose key the case names in [Esperado] equals what it says.
inline void ConferirValoresDoCaso(const vx::IniFile &caso, std::initializer_list<std::pair<QString, QString>> valores)
{
    const QString esperado = QStringLiteral("Esperado");
    for (const auto &[chave, valor] : valores)
        if (caso.contains(esperado, chave)) {
            EXPECT_EQ(valor, caso.value(esperado, chave)) << chave.toStdString();
        }
}

// The notes the case names in [Esperado] "Notas": every note in the
// component as `descrever` gives it, in order, joined by commas.
inline void ConferirNotasDoCaso(const vx::IniFile &caso, const vx::nfse::TVIVoNFSeX &nfse,
                                const std::function<QString(const vx::nfse::TNotaFiscal &)> &descrever)
{
    const QString esperado = QStringLiteral("Esperado");
    if (!caso.contains(esperado, QStringLiteral("Notas")))
        return;
    QStringList notas;
    for (int i = 0; i < nfse.NotasFiscais().Count(); ++i)
        notas << descrever(nfse.NotasFiscais().Items(i));
    EXPECT_EQ(notas.join(u','), caso.value(esperado, QStringLiteral("Notas"))) << notas.join(u',').toStdString();
}

// A message as a writer gave it: well-formed, with each of `contem` and none
// of `naoContem`; a failure shows the message.
inline void ConferirTrechosDaMensagem(const QString &xml, const QStringList &contem, const QStringList &naoContem)
{
    EXPECT_EQ(XmllintNoout(xml.toUtf8()), QString()) << xml.toStdString();
    for (const QString &t : contem)
        EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    for (const QString &t : naoContem)
        EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
}

// The text at `caminho` ("a/b/c", any namespace) under the root of an XML
// text; "<ausente>" when a step is missing.
inline QString TextoNoCaminho(const QString &xml, const QString &caminho)
{
    vx::dfe::TVIVoXmlDocument d;
    d.LoadFromXml(xml);
    const vx::dfe::TVIVoXmlNode *n = d.Root();
    for (const QString &p : caminho.split(u'/'))
        n = n ? n->Childrens().FindAnyNs(p) : nullptr;
    return n ? n->Content() : QStringLiteral("<ausente>");
}

// None of `segredos` in what a response shows (the envelope and the message
// sent) nor in any file under `pasta`; a file that cannot be read is a
// fatal failure.
inline void EsperarSemSegredos(const vx::nfse::TNFSeWebserviceResponse &r, const QString &pasta,
                               const QStringList &segredos)
{
    for (const QString &segredo : segredos) {
        EXPECT_FALSE(r.EnvelopeEnvio.contains(segredo));
        EXPECT_FALSE(r.ArquivoEnvio.contains(segredo));
        QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(segredo)) << f.fileName().toStdString();
        }
    }
}

// "rps:nfse" of a note.
inline QString RpsENota(const vx::nfse::TNotaFiscal &n)
{
    return n.NFSe().IdentificacaoRps.Numero + u':' + n.NFSe().Numero;
}

// "rps:nfse" of a note, the number only where the note was read back.
inline QString RpsENotaLida(const vx::nfse::TNotaFiscal &n)
{
    return n.NFSe().IdentificacaoRps.Numero + u':' + (n.XmlNfse().isEmpty() ? QString() : n.NFSe().Numero);
}

// "rps:nfse:taker" of a note.
inline QString RpsNotaETomador(const vx::nfse::TNotaFiscal &n)
{
    return RpsENota(n) + u':' + n.NFSe().Tomador.RazaoSocial;
}

} // namespace vx::test
