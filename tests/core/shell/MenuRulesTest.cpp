/*
 * Pins down the rules behind the main menu: colours and text filling, the table of items and
 * buttons, what a user's rights show and open, and the registry that creates or opens screens by
 * class name. The catalogue and rights tests read the application's own item table, and several
 * lookups are dereferenced without a null check, so renaming an item there can crash a test here
 * rather than fail it. The registry tests fill a local registry with lambdas, hand it a small
 * context and compare what the lambda received or built with what that context held. The test of
 * active contracts changes a process environment variable and removes it afterwards.
 */
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/util/ControleDeTentativas.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QSet>
#include <QWidget>

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

TEST(MainFormServices, SeriesColours)
{
    EXPECT_EQ(cor(1), QColor(QRgb(0x000000)));
    EXPECT_EQ(cor(10), QColor(QRgb(0xFF0000)));
    EXPECT_EQ(cor(13), QColor(QRgb(0x0000FF)));
    // Numbers on both sides of the palette, 0 and -1 below and 18 above, fall back to navy instead
    // of failing.
    for (int navy : {0, 18, -1})
        EXPECT_EQ(cor(navy), QColor(QRgb(0x000080))) << navy;
    // This entry follows the running palette, so it is compared with the live tooltip colour and
    // not with a constant.
    EXPECT_EQ(cor(17), QGuiApplication::palette().color(QPalette::ToolTipBase));
}

TEST(MainFormServices, FixedWidthFill)
{
    // A text longer than the width is cut from the right: six letters at width 4 leave ABCD.
    EXPECT_EQ(fullFil(QStringLiteral("ABCDEF"), QStringLiteral(" "), 4), u"ABCD");
    EXPECT_EQ(fullFil(QStringLiteral("AB"), QStringLiteral(" "), 5), u"AB   ");
    // The filler is repeated once per missing position, not per character. Two positions are
    // missing here, so "-=" goes in twice and the result has six characters, more than the width
    // of 4.
    EXPECT_EQ(fullFil(QStringLiteral("AB"), QStringLiteral("-="), 4), u"AB-=-=");
    EXPECT_EQ(fullFil(QStringLiteral("AB"), QStringLiteral(" "), 0), u"");
}

TEST(MenuCatalogue, ShapeOfTheMenu)
{
    QSet<QString> nomes;
    int topo = 0;
    for (const ItemDoMenu &i : CatalogoDoMenu()) {
        // Names are compared in upper case because the lookup ignores case, so two names differing
        // in case alone would be ambiguous.
        EXPECT_FALSE(nomes.contains(i.nome.toUpper())) << i.nome.toStdString();
        nomes.insert(i.nome.toUpper());
        if (!i.pai.isEmpty()) {
            // A parent is held by name, so a misspelt one would leave the item without a place in
            // the menu.
            EXPECT_TRUE(ItemDoMenuPorNome(i.pai)) << i.nome.toStdString();
        }
        // Hidden items and those with a tag other than 1 do not count towards the nine entries
        // expected below.
        if (i.topo() && i.tag == 1 && !i.ocultoNoProjeto)
            ++topo;
    }
    EXPECT_EQ(topo, 9);
    EXPECT_EQ(BotoesDaBarra().size(), 23);
    // The all-lower-case spelling must still find the item.
    EXPECT_EQ(ItemDoMenuPorNome(u"consultadepreos1")->tag, 1);
    EXPECT_EQ(ItemDoMenuPorNome(u"OpcoesNiveis1")->tag, -1);
    // An item that opens as a tab also carries the caption of that tab, whereas CadastrodeUsurios1
    // below is tied to a screen class.
    EXPECT_EQ(ItemDoMenuPorNome(u"N5")->modo, ModoDeAbertura::Aba);
    EXPECT_EQ(ItemDoMenuPorNome(u"N5")->aba, u"Entrada por Nota");
    EXPECT_EQ(ItemDoMenuPorNome(u"CadastrodeUsurios1")->tela, u"TF_cadusu");
}

TEST(MenuRights, WhatTheLoginShows)
{
    const ItemDoMenu &vendas = *ItemDoMenuPorNome(u"Vendas1");
    const ItemDoMenu &sair = *ItemDoMenuPorNome(u"Sair1");
    const ItemDoMenu &precos = *ItemDoMenuPorNome(u"ConsultadePreos1");
    const ItemDoMenu &niveis = *ItemDoMenuPorNome(u"OpcoesNiveis1");
    // The arguments are the user, the administrator flag and the names of the items granted. The
    // grant in the next line is spelt in lower case and must still match Vendas1.
    const DireitosDoUsuario semNada(QStringLiteral("JOAO"), false, {});
    const DireitosDoUsuario comVendas(QStringLiteral("JOAO"), false, {QStringLiteral("vendas1")});
    const DireitosDoUsuario adm(QStringLiteral("ADM"), true, {});
    EXPECT_FALSE(semNada.itemVisivel(vendas));
    // Even the exit item needs a right, while the price lookup in the next line shows for a user
    // who holds none.
    EXPECT_FALSE(semNada.itemVisivel(sair));
    EXPECT_TRUE(semNada.itemVisivel(precos));
    EXPECT_TRUE(comVendas.itemVisivel(vendas));
    EXPECT_TRUE(adm.itemVisivel(vendas));
    EXPECT_TRUE(adm.itemVisivel(sair));
    // The administrator flag stands in for missing grants but does not bring back this item, whose
    // tag is -1 in the catalogue.
    EXPECT_FALSE(adm.itemVisivel(niveis));
    EXPECT_THROW(semNada.exigir(u"Vendas1", QStringLiteral("vender")), Error);
    // Default rights grant nothing, which is also the state ContextoMinimo starts in.
    EXPECT_FALSE(DireitosDoUsuario().possui(u"Vendas1"));
}

// Goods receipt opens for who holds only the pre-receipt right, while the
// right itself stays what it is (the receipt screen reads it to choose its
// pre-receipt mode).
TEST(MenuRights, GoodsReceiptOpensWithThePreReceiptRightAlone)
{
    const DireitosDoUsuario pre(u"JOAO"_s, false, {u"estoqueprerecebimentomateriais1"_s});
    const DireitosDoUsuario nenhum(u"JOAO"_s, false, {u"Vendas1"_s});
    // possuiItem answers whether the item may be used and accepts the pre-receipt right for N5,
    // where possui looks for the right itself. Merging the two would make the receipt screen lose
    // its way of telling the modes apart.
    EXPECT_TRUE(pre.possuiItem(u"N5"));
    EXPECT_TRUE(pre.possuiItem(u"n5"));
    EXPECT_FALSE(pre.possui(u"N5"));
    // This question is asked by screen class instead of item name, and must give the same answer
    // as possuiItem for N5.
    EXPECT_TRUE(pre.podeAbrir(u"TF_RecMat"));
    // exigirItem has to follow possuiItem: if it relied on possui, the item would be offered and
    // then refused on use.
    EXPECT_NO_THROW(pre.exigirItem(u"N5", u"receber"_s));
    EXPECT_FALSE(pre.possuiItem(u"Vendas1")) << "the pre-receipt right opens goods receipt only";
    EXPECT_FALSE(nenhum.possuiItem(u"N5"));
    EXPECT_FALSE(nenhum.podeAbrir(u"TF_RecMat"));
    EXPECT_THROW(nenhum.exigirItem(u"N5", u"receber"_s), AcessoNegado);
}

TEST(MenuRights, TheActiveContractsAreTheConfiguredCompanysAlone)
{
    // Punctuation is ignored on either side, so 12.345.678/0001-95 equals 12345678000195. Equality
    // alone is not enough: two empty values, or the same 12 digits on both sides, still show
    // nothing.
    const struct
    {
        const char *configurado;
        const char *empresa;
        bool mostra;
    } casos[] = {
        {"", "12345678000195", false},
        {"", "", false},
        {"12.345.678/0001-95", "12345678000195", true},
        {"12345678000195", "12.345.678/0001-95", true},
        {"12345678000195", "11222333000181", false},
        {"123456780001", "123456780001", false},
        {"12345678000195", "", false},
    };
    for (const auto &c : casos) {
        // The variable changes on each pass, so the configured value has to be read again at each
        // call; caching the first one would break the later cases.
        qputenv(CnpjDosContratosAtivos().environment, c.configurado);
        EXPECT_EQ(MostraContratosAtivos(QString::fromLatin1(c.empresa)), c.mostra) << c.configurado << " / " << c.empresa;
    }
    // The environment belongs to the whole process, so a value left here would reach the tests
    // that run afterwards.
    qunsetenv(CnpjDosContratosAtivos().environment);
}

// The faces the login switches belong to buttons of the bar, and the items
// that switch them and show them are items of the menu.
TEST(MenuCatalogue, TheCollectionFacesAreOfTheBarsButtons)
{
    ASSERT_EQ(FacesDaColeta().size(), 4);
    for (const FacesDoBotao &f : FacesDaColeta()) {
        const BotaoDaBarra *b = BotaoDaBarraPorNome(f.botao);
        // Stops the test here, because the button is dereferenced two lines below.
        ASSERT_TRUE(b) << f.botao.toStdString();
        EXPECT_TRUE(ItemDoMenuPorNome(f.item)) << f.item.toStdString();
        // The link runs from face to button to item: the face names its button, and the button
        // names the item that switches it to collection.
        EXPECT_TRUE(ItemDoMenuPorNome(b->itemDaColeta)) << f.botao.toStdString();
        // The hint must differ between the two faces, or the user could not tell from it which one
        // is active.
        EXPECT_NE(f.coleta.dica, f.comum.dica);
    }
    EXPECT_EQ(BotaoDaBarraPorNome(u"BtFatLote")->itemDaColeta, u"ColetaNova1");
    EXPECT_FALSE(BotaoDaBarraPorNome(u"Nenhum"));
}

TEST(ScreenRegistry, UnbuiltScreenMessage)
{
    // The caption comes in as the menu holds it, so the accelerator mark "&" has to be dropped
    // before it is quoted.
    EXPECT_EQ(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("&Cadastro de Produtos")),
              u"A tela \"Cadastro de Produtos\" ainda não está disponível nesta versão do Vendrix.");
    EXPECT_FALSE(RegistroDeTelas().existe(QStringLiteral("Tf_CadPro")));
}

// A context that only knows a company and a user: what a factory receives
// is the context it was given, nothing else.
class ContextoMinimo final : public IContextoDoMenu
{
public:
    const TT_EMP &EmpresaAtual() const override { return empresa; }
    const TT_USERS &UsuarioAtual() const override { return usuario; }
    const TT_CONFIG &ConfigAtual() const override { return config; }
    void AtualizarConfigAtual(const TT_CONFIG &c) override { config = c; }
    void AtualizarEmpresaAtual(const TT_EMP &e) override { empresa = e; }
    const SessaoDoMenu &Sessao() const override { return sessao; }
    const DireitosDoUsuario &Direitos() const override { return direitos; }
    TDM &DM() override { return dm; }
    const Clock &Relogio() const override { return SystemClock::instance(); }
    ControleDeTentativas &Tentativas() override { return tentativas; }
    const TStyles &EstiloAtual() const override { return TStyles::Styles(); }
    QString NomeDoSistema() const override { return u"Vendrix"_s; }
    bool Online() const override { return true; }
    shell::CamposFiscaisDoMenu CamposFiscais() const override { return {}; }
    void DefinirCamposDoDanfe(const shell::CamposFiscaisDoMenu &) override {}
    bool ItemHabilitado(const QString &) const override { return false; }
    bool ItemVisivel(const QString &) const override { return false; }
    void HabilitarItem(const QString &, bool) override {}
    void ExecutarItem(const QString &) override {}
    const RegistroDeTelas &Telas() const override { return telas; }
    bool AbrirTela(const QString &classe, const QVariantMap &argumentos) override
    {
        // Screens opened through the context get no owner widget, unlike those the tests open
        // directly with one.
        return telas.abrir(classe, *this, nullptr, argumentos);
    }
    // This context opens no dialog.
    IDialogosDoMenu &Dialogos() override { throw Error(u"Este contexto não abre diálogos."_s); }

    // Public so that a test can set the company and user in place before handing the context over.
    TT_EMP empresa;
    TT_USERS usuario;
    TT_CONFIG config;
    SessaoDoMenu sessao;
    DireitosDoUsuario direitos;
    TDM dm{TDM::Migracao::Nenhuma};
    ControleDeTentativas tentativas{SystemClock::instance()};
    // Stays empty in these tests, which register in a registry of their own, so AbrirTela on this
    // context would find no opening.
    RegistroDeTelas telas;
};

TEST(ScreenRegistry, AFactoryGetsTheContextAndTheOwner)
{
    ContextoMinimo contexto;
    contexto.empresa.SetAPELIDO(u"LOJA DO CENTRO"_s);
    contexto.usuario.SetCDUSU(u"CAIXA"_s);
    RegistroDeTelas registro;
    // The factory runs at criar, not at registration, so it sees the context as it is when the
    // screen is asked for.
    registro.registrar(u"TF_CadUf"_s, [](IContextoDoMenu &c, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(c.EmpresaAtual().APELIDO() + u'/' + c.UsuarioAtual().CDUSU());
        return w;
    });
    // Owns the widgets the factories create: Qt deletes them with their parent when this one
    // leaves scope, so the test never deletes a screen itself.
    QWidget dono;
    QWidget *tela = registro.criar(u"TF_CadUf"_s, contexto, &dono);
    ASSERT_TRUE(tela);
    EXPECT_EQ(tela->parentWidget(), &dono);
    EXPECT_EQ(tela->objectName(), u"LOJA DO CENTRO/CAIXA");
    EXPECT_EQ(registro.classes(), QStringList{u"TF_CadUf"_s});

    // A second registration of the class replaces the first; an unknown
    // class creates nothing.
    registro.registrar(u"TF_CadUf"_s, [](IContextoDoMenu &, QWidget *dono) {
        auto *w = new QWidget(dono);
        w->setObjectName(u"segunda"_s);
        return w;
    });
    // The widget from the first factory still lives under the same owner; replacing a registration
    // does not touch screens already created.
    EXPECT_EQ(registro.criar(u"TF_CadUf"_s, contexto, &dono)->objectName(), u"segunda");
    EXPECT_EQ(registro.criar(u"Tf_CadPro"_s, contexto, &dono), nullptr);
    registro.remover(u"TF_CadUf"_s);
    EXPECT_FALSE(registro.existe(u"TF_CadUf"_s));
    EXPECT_EQ(registro.criar(u"TF_CadUf"_s, contexto, &dono), nullptr);
}

// An opening gets the context, the owner and the arguments it was asked
// with, and says whether it opened anything; a class without an opening
// opens nothing, and an opening is no factory.
TEST(ScreenRegistry, AnOpeningTakesTheArgumentsItWasAskedWith)
{
    ContextoMinimo contexto;
    RegistroDeTelas registro;
    QVariantMap recebidos;
    QWidget *donoRecebido = nullptr;
    IContextoDoMenu *contextoRecebido = nullptr;
    // Captures the locals by reference, so they must outlive every call to this opening.
    registro.registrarAbertura(u"TfrmAgenda"_s, [&](IContextoDoMenu &c, QWidget *dono, const QVariantMap &a) {
        contextoRecebido = &c;
        donoRecebido = dono;
        recebidos = a;
        // A missing codcli converts to 0, so an opening without arguments is refused just like one
        // with codcli 0.
        return a.value(u"codcli"_s).toInt() > 0;
    });
    struct Caso
    {
        const char *nome;
        QVariantMap argumentos;
        bool aberta;
    };
    const Caso casos[] = {
        {"the arguments reach the opening", {{u"equipamento"_s, 44}, {u"codcli"_s, 12}}, true},
        {"an opening that refuses opens nothing", {{u"codcli"_s, 0}}, false},
        {"no arguments at all", {}, false},
    };
    QWidget dono;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Seeded with a key that no case uses. Without it, the case with no arguments would pass
        // even if the opening were never called.
        recebidos = {{u"antes"_s, 1}};
        donoRecebido = nullptr;
        EXPECT_EQ(registro.abrir(u"TfrmAgenda"_s, contexto, &dono, c.argumentos), c.aberta);
        EXPECT_EQ(recebidos, c.argumentos);
        EXPECT_EQ(donoRecebido, &dono);
        EXPECT_EQ(contextoRecebido, &contexto);
    }
    EXPECT_TRUE(registro.temAbertura(u"TfrmAgenda"_s));
    // Openings and factories are kept apart: a class with an opening alone does not count as
    // existing for criar.
    EXPECT_FALSE(registro.existe(u"TfrmAgenda"_s));
    EXPECT_FALSE(registro.temAbertura(u"Tf_CadPro"_s));
    EXPECT_FALSE(registro.abrir(u"Tf_CadPro"_s, contexto, &dono, {{u"codcli"_s, 12}}));

    // A second opening of the class replaces the first.
    registro.registrarAbertura(u"TfrmAgenda"_s, [](IContextoDoMenu &, QWidget *, const QVariantMap &) { return true; });
    recebidos.clear();
    // With codcli 0 the first opening would answer false, so true shows that the second one ran.
    // The empty map below shows that the first did not run as well.
    EXPECT_TRUE(registro.abrir(u"TfrmAgenda"_s, contexto, &dono, {{u"codcli"_s, 0}}));
    EXPECT_TRUE(recebidos.isEmpty());
}

// What an area lends the screens of an earlier one: made for the context
// that asks, each time it asks; null while no area lent it.
TEST(ScreenRegistry, AServiceIsMadeForTheContextThatAsks)
{
    // The C++ type is the key a service is registered and looked up under, so these two local
    // types are enough to tell entries apart.
    struct Servico
    {
        QString empresa;
    };
    struct Outro
    {
    };
    ContextoMinimo contexto;
    contexto.empresa.SetAPELIDO(u"LOJA DO CENTRO"_s);
    RegistroDeTelas registro;
    EXPECT_EQ(registro.servico<Servico>(contexto), nullptr);
    // Counts runs of the factory. Two requests must give two runs and two distinct objects, since
    // a cached one could carry the company of another context.
    int feitos = 0;
    registro.registrarServico<Servico>([&](IContextoDoMenu &c) {
        ++feitos;
        auto s = std::make_shared<Servico>();
        s->empresa = c.EmpresaAtual().APELIDO();
        return s;
    });
    const std::shared_ptr<Servico> a = registro.servico<Servico>(contexto);
    const std::shared_ptr<Servico> b = registro.servico<Servico>(contexto);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->empresa, u"LOJA DO CENTRO");
    EXPECT_NE(a, b);
    EXPECT_EQ(feitos, 2);
    EXPECT_EQ(registro.servico<Outro>(contexto), nullptr) << "another interface is not lent with it";
}

} // namespace
