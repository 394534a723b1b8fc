// The provider table for Betha, Abaco, ISSNet and WebISS: (own interface,
// version) → class, or no provider, as each system offers its layouts; the
// reply clean-up of each of their rows; and the systems' folders.
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfse/codes/VIVoNFSeXConversao.h"
#include "fiscal/nfse/core/LimpezaDoRetorno.h"
#include "fiscal/nfse/core/MembrosABRASF.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCampos.h"

#include "vx_source_dir.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

using namespace vx::nfse;
using namespace Qt::StringLiterals;

TEST(SelecaoDosSistemas, BethaAbacoISSNetWebISS)
{
    using enum TVersaoNFSe;
    const struct
    {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        bool api;
        const char *classe; // empty: no provider
    } casos[] = {
        // Betha: the own interface whatever the version, then 1.00 and 2.02.
        {TnfseProvedor::proBetha, ve100, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve202, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve204, true, "TVIVoNFSeProviderBethaAPIPropria"},
        {TnfseProvedor::proBetha, ve100, false, "TVIVoNFSeProviderBetha"},
        {TnfseProvedor::proBetha, ve202, false, "TVIVoNFSeProviderBetha202"},
        {TnfseProvedor::proBetha, ve101, false, ""},
        {TnfseProvedor::proBetha, ve203, false, ""},
        // Abaco: by version only.
        {TnfseProvedor::proAbaco, ve100, false, "TVIVoNFSeProviderAbaco"},
        {TnfseProvedor::proAbaco, ve100, true, "TVIVoNFSeProviderAbaco"},
        {TnfseProvedor::proAbaco, ve101, false, "TVIVoNFSeProviderAbaco101"},
        {TnfseProvedor::proAbaco, ve204, false, "TVIVoNFSeProviderAbaco204"},
        {TnfseProvedor::proAbaco, ve204, true, "TVIVoNFSeProviderAbaco204"},
        {TnfseProvedor::proAbaco, ve202, false, ""},
        {TnfseProvedor::proAbaco, ve202, true, ""},
        // ISSNet: the own interface whatever the version, then 1.00 and 2.04.
        {TnfseProvedor::proISSNet, ve100, true, "TVIVoNFSeProviderISSNetAPIPropria"},
        {TnfseProvedor::proISSNet, ve204, true, "TVIVoNFSeProviderISSNetAPIPropria"},
        {TnfseProvedor::proISSNet, ve100, false, "TVIVoNFSeProviderISSNet"},
        {TnfseProvedor::proISSNet, ve204, false, "TVIVoNFSeProviderISSNet204"},
        {TnfseProvedor::proISSNet, ve202, false, ""},
        // WebISS: by version only.
        {TnfseProvedor::proWebISS, ve100, false, "TVIVoNFSeProviderWebISS"},
        {TnfseProvedor::proWebISS, ve202, false, "TVIVoNFSeProviderWebISS202"},
        {TnfseProvedor::proWebISS, ve202, true, "TVIVoNFSeProviderWebISS202"},
        {TnfseProvedor::proWebISS, ve203, false, ""},
        {TnfseProvedor::proWebISS, ve101, true, ""},
    };
    const RegistroDeProvedores &r = RegistroDeProvedores::Padrao();
    for (const auto &c : casos) {
        SCOPED_TRACE(::testing::Message() << int(c.provedor) << " " << int(c.versao) << " api=" << c.api);
        const LinhaDoProvedor *l = r.Procurar(c.provedor, c.versao, c.api);
        if (!*c.classe) {
            EXPECT_EQ(l, nullptr) << l->Classe.toStdString();
            continue;
        }
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Classe.toStdString(), c.classe);
    }
}

TEST(SelecaoDosSistemas, ReplyCleanUpOfEachRowKeepsARealAmpersand)
{
    // The reply's document straight in the body and escaped inside the
    // operation's result, as the systems answer; after each row's clean-up
    // the description reads "Peças & serviço", never a line-break mark.
    const QString envelope =
        u"<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>%1</s:Body></s:Envelope>"_s;
    const QString documento = u"<R><Discriminacao>Peças &amp; serviço</Discriminacao></R>"_s;
    const struct
    {
        const char *secao;
        const char *versao;
    } linhas[] = {{"Betha", "1.00"}, {"Betha", "2.02"}, {"Abaco", "1.00"}, {"Abaco", "1.01"}, {"Abaco", "2.04"},
                  {"WebISS", "1.00"}, {"WebISS", "2.02"}, {"ISSNet", "1.00"}, {"ISSNet", "2.04"}};
    for (const auto &l : linhas) {
        SCOPED_TRACE(::testing::Message() << l.secao << " " << l.versao);
        const MembroABRASF *m = TabelaDeMembrosABRASF::Padrao().Procurar(QString::fromUtf8(l.secao), QString::fromUtf8(l.versao));
        ASSERT_NE(m, nullptr);
        for (const QString &corpo : {documento, u"<Resultado>"_s + documento.toHtmlEscaped() + u"</Resultado>"_s}) {
            const QString limpo = AplicarLimpeza(m->Limpeza, envelope.arg(corpo));
            EXPECT_FALSE(limpo.contains(u"\\s\\n"_s)) << limpo.toStdString();
            vx::dfe::TVIVoXmlDocument doc;
            ASSERT_NO_THROW(doc.LoadFromXml(u"<a>"_s + limpo + u"</a>"_s)) << limpo.toStdString();
            EXPECT_EQ(TextoDoFilho(vx::dfe::FindInTreeAnyNs(doc.Root(), u"R"_s), u"Discriminacao"_s), u"Peças & serviço"_s)
                << limpo.toStdString();
        }
    }
}

// A system's folder is spelled as the system is in the provider table (and
// in the city table, which names the system by the same text): one name to
// look for in the tree, whichever of the three one starts from.
TEST(SelecaoDosSistemas, EverySystemFolderIsSpelledAsItsSystem)
{
    QSet<QString> sistemas;
    for (const LinhaDoProvedor &l : RegistroDeProvedores::Padrao().Linhas())
        sistemas.insert(ProvedorToNome(l.Provedor).mid(3)); // "proBetha": the system is "Betha"
    ASSERT_TRUE(sistemas.contains(u"Betha"_s));
    const QDir providers(QStringLiteral(VX_SOURCE_DIR "/fiscal/nfse/providers"));
    const QStringList pastas = providers.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_GT(pastas.size(), 100) << providers.path().toStdString();
    QStringList outras;
    for (const QString &p : pastas)
        if (p != u"comum"_s && p != u"data"_s && !sistemas.contains(p))
            outras << p;
    EXPECT_EQ(outras, QStringList()) << outras.join(u' ').toStdString();
}

// A system that only speaks another's layout at addresses of its own is one
// provider unit in a folder named after it, declaring its class there.
TEST(SelecaoDosSistemas, AVariantOfAnotherSystemHasAFolderOfItsOwn)
{
    for (const QString &sistema : {u"PriMax"_s, u"Sam"_s, u"Siat"_s}) {
        SCOPED_TRACE(sistema.toStdString());
        QFile h(QStringLiteral(VX_SOURCE_DIR "/fiscal/nfse/providers/") + sistema + u"/Provedor"_s + sistema + u".h"_s);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly)) << h.fileName().toStdString();
        EXPECT_TRUE(QString::fromUtf8(h.readAll()).contains(u"class TVIVoNFSeProvider"_s + sistema + u" : public"_s));
    }
}
