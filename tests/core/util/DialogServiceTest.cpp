// The standard boxes before and after the program installs its service:
// rules ask through the interface, never knowing of widgets.
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace vx {
namespace {

// Answers every box with one button and counts what it was asked.
class ServicoQueResponde final : public DialogService
{
public:
    explicit ServicoQueResponde(int botao) : m_botao(botao) {}
    int ask(const DialogRequest &pedido) override
    {
        ++perguntas;
        ultimo = pedido;
        return m_botao;
    }
    QString chooseSaveFile(const QString &, const QString &suggested, const QString &) override { return suggested; }
    bool openExternally(const QString &) override { return true; }
    int perguntas = 0;
    DialogRequest ultimo;

private:
    int m_botao;
};

// No service of the program's own and none in front of it, restored after.
class SemServicoDoPrograma : public ::testing::Test
{
protected:
    SemServicoDoPrograma()
        : m_doPrograma(DialogService::installDefault(nullptr)), m_atual(DialogService::setCurrent(nullptr))
    {
    }
    ~SemServicoDoPrograma() override
    {
        DialogService::setCurrent(m_atual);
        DialogService::installDefault(m_doPrograma);
    }

private:
    DialogService *m_doPrograma;
    DialogService *m_atual;
};

struct Caixa
{
    const char *regra;
    std::function<int()> abrir;
};

const Caixa Caixas[] = {
    {"a message is not taken as read", [] { return MensagemOK(u"Gravado com sucesso"_s); }},
    {"an error's message is not taken as read", [] { return MensagemDoErro(Error(u"Falhou"_s, u"detalhe"_s)); }},
    {"a question is not answered Sim", [] { return MensagemSimNao(u"Excluir o título?"_s); }},
    {"a confirmation is not answered Sim", [] { return ConfirmaSimNao(u"Cancelar a venda?"_s); }},
    {"nor one whose Enter is Não", [] { return MensagemSimNaoPadraoNao(u"Apagar tudo?"_s); }},
};

TEST_F(SemServicoDoPrograma, NenhumaCaixaQueNinguemViuContaComoConfirmada)
{
    for (const Caixa &c : Caixas)
        EXPECT_EQ(c.abrir(), 0) << c.regra;
    EXPECT_TRUE(DialogService::current().chooseSaveFile(u"Salvar"_s, u"vendas.xlsx"_s, {}).isEmpty());
    EXPECT_FALSE(DialogService::current().openExternally(u"vendas.xlsx"_s));
}

TEST_F(SemServicoDoPrograma, OServicoDoProgramaRespondeQuandoNenhumEstaNaFrente)
{
    ServicoQueResponde doPrograma(0), naFrente(1);
    DialogService::installDefault(&doPrograma);
    for (const Caixa &c : Caixas)
        EXPECT_EQ(c.abrir(), 1) << c.regra;
    EXPECT_EQ(doPrograma.perguntas, int(std::size(Caixas)));

    // One put in front answers instead, and going back leaves the program's own.
    EXPECT_EQ(DialogService::setCurrent(&naFrente), nullptr);
    EXPECT_EQ(MensagemSimNao(u"Excluir?"_s), 0);
    EXPECT_EQ(naFrente.perguntas, 1);
    EXPECT_EQ(DialogService::setCurrent(nullptr), &naFrente);
    EXPECT_EQ(MensagemSimNao(u"Excluir?"_s), 1);
    EXPECT_EQ(&DialogService::current(), &doPrograma);
}

TEST_F(SemServicoDoPrograma, UmaAcaoRecusadaMostraOErroEPara)
{
    ServicoQueResponde doPrograma(0);
    DialogService::installDefault(&doPrograma);
    int feitas = 0;
    EXPECT_TRUE(ExecutarMostrandoErro([&] { ++feitas; }));
    EXPECT_EQ(feitas, 1);
    EXPECT_EQ(doPrograma.perguntas, 0) << "what went through asks nothing";

    bool depoisDaRecusa = false;
    EXPECT_FALSE(ExecutarMostrandoErro([&] {
        throw Error(u"Código já cadastrado"_s, u"UNIQUE constraint failed"_s);
        depoisDaRecusa = true;
    }));
    EXPECT_FALSE(depoisDaRecusa);
    ASSERT_EQ(doPrograma.perguntas, 1);
    EXPECT_EQ(doPrograma.ultimo.text, u"Código já cadastrado"_s);
    EXPECT_EQ(doPrograma.ultimo.detail, u"UNIQUE constraint failed"_s);

    // Anything but a refusal is no message for the user: it goes on up.
    EXPECT_THROW(ExecutarMostrandoErro([] { throw std::runtime_error("falha interna"); }), std::runtime_error);
    EXPECT_EQ(doPrograma.perguntas, 1);
}

} // namespace
} // namespace vx
