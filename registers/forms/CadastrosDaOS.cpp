#include "registers/forms/CadastrosDaOS.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::registers {

namespace {

int ConsultaPeloMenu(shell::IContextoDoMenu &c, const QString &tabela, const QStringList &campos,
                     const QStringList &titulos)
{
    return ConsultarCodigoNaTabela(c, tabela, campos, titulos, u"autocod"_s).toInt();
}

// The technician's password shows a "*" for each letter typed, in the
// register and in the prompt alike, not the platform's bullet.
const QString SenhaEmAsteriscos = u"QLineEdit { lineedit-password-character: 42; }"_s;

} // namespace

std::optional<QString> PerguntarSenhaDoTecnico(QWidget *dono)
{
    QInputDialog d(dono);
    d.setObjectName(u"SenhaDoTecnico"_s);
    d.setWindowTitle(u"Senha do Técnico"_s);
    d.setLabelText(u"Informe Sua Senha"_s);
    d.setTextEchoMode(QLineEdit::Password);
    d.setStyleSheet(SenhaEmAsteriscos);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

// ---- Tf_status ----

Tf_status::Tf_status(shell::IContextoDoMenu &contexto, QWidget *dono) : CadastroDaOS(contexto, dono)
{
    setObjectName(u"f_status"_s);
    setWindowTitle(u"Cadastro Status"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    dbDescricao = DescricaoComF2(this, raiz, "dbDescricao", 50, "btF2", btF2);
    auto caixa = [&](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        raiz->addWidget(c);
        return c;
    };
    cbCalcular = caixa("cbCalcular", u"Efetuar Calculo Na OS"_s);
    cbExcluir = caixa("cbExcluir", u"Excluir Na OS"_s);
    cbTrocaTecnico = caixa("cbTrocaTecnico", u"permitir troca técnico"_s);
    CriarBarra(raiz);
    auto consultar = [this] {
        const int c = ConsultaPeloMenu(m_contexto, u"t_status"_s, {u"descStatus"_s}, {u"Descrição"_s});
        if (c > 0)
            Carregar(c);
    };
    teclas->Avancar(dbDescricao);
    teclas->AoF2(dbDescricao, consultar);
    connect(btF2, &QPushButton::clicked, this, consultar);
}

void Tf_status::btNovoClick()
{
    m_status = {};
    dbDescricao->clear();
    for (QCheckBox *c : {cbCalcular, cbExcluir, cbTrocaTecnico})
        c->setChecked(false);
    dbDescricao->setFocus();
}

void Tf_status::Carregar(int autocod)
{
    const std::optional<StatusDaOS> s = CadastroDeStatus(m_contexto.DM().Conexao()).Carregar(autocod);
    if (!s)
        return;
    m_status = *s;
    dbDescricao->setText(s->descStatus);
    cbCalcular->setChecked(s->calcularEmOS);
    cbExcluir->setChecked(s->excluirOS);
    cbTrocaTecnico->setChecked(s->permitirTrocaTecnico);
    dbDescricao->setFocus();
}

void Tf_status::btSalvarClick()
{
    m_status.descStatus = dbDescricao->text();
    m_status.calcularEmOS = cbCalcular->isChecked();
    m_status.excluirOS = cbExcluir->isChecked();
    m_status.permitirTrocaTecnico = cbTrocaTecnico->isChecked();
    try {
        CadastroDeStatus(m_contexto.DM().Conexao()).Salvar(m_status);
    } catch (const Error &e) {
        MensagemOK(e.message());
        dbDescricao->setFocus();
        return;
    }
    btNovoClick();
}

void Tf_status::btExcluirClick()
{
    if (m_status.autocod <= 0 || !MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        CadastroDeStatus(m_contexto.DM().Conexao()).Excluir(m_status.autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    btNovoClick();
}

// ---- Tf_servico ----

Tf_servico::Tf_servico(shell::IContextoDoMenu &contexto, QWidget *dono) : CadastroDaOSComLista(contexto, dono)
{
    setObjectName(u"f_servico"_s);
    setWindowTitle(u"Cadastro Serviço"_s);
    auto *teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    dbDescricao = DescricaoComF2(this, raiz, "dbDescricao", 60, "btF2", btF2);
    sgItens = GradeDaOS(this, "sgItens", {u"Código"_s, u"Descrição"_s});
    raiz->addWidget(sgItens, 1);
    CriarBotoes(raiz);
    auto consultar = [this] {
        const int c = ConsultaPeloMenu(m_contexto, u"t_serv"_s, {u"descServ"_s}, {u"Descrição"_s});
        sgItens->setRowCount(0);
        if (c > 0)
            Carregar(c);
    };
    teclas->Avancar(dbDescricao);
    teclas->AoF2(dbDescricao, consultar);
    connect(btF2, &QPushButton::clicked, this, consultar);
}

void Tf_servico::Listar()
{
    sgItens->setRowCount(0);
    for (const ProdutoDeServico &p : m_servico.produtos)
        AdicionarLinhaDeCodigo(sgItens, p.cdItem, p.deItem);
}

void Tf_servico::btNovoClick()
{
    m_servico = {};
    dbDescricao->clear();
    Listar();
    dbDescricao->setFocus();
}

void Tf_servico::Carregar(int autocod)
{
    const std::optional<Servico> s = CadastroDeServicos(m_contexto.DM().Conexao()).Carregar(autocod);
    if (!s)
        return;
    m_servico = *s;
    dbDescricao->setText(s->descServ);
    Listar();
}

void Tf_servico::AdicionarProduto(int cdItem)
{
    const std::optional<ProdutoDeServico> p = CadastroDeServicos(m_contexto.DM().Conexao()).Produto(cdItem);
    if (!p)
        return;
    m_servico.produtos.append(*p);
    Listar();
}

void Tf_servico::btMaisClick()
{
    const int c = ConsultarNoModulo(m_contexto, this, ConsultasDoModulo::ProdutosDeServico(), u"Tf_CadPro"_s, 1);
    if (c > 0)
        AdicionarProduto(c);
}

void Tf_servico::btMenosClick()
{
    const int r = sgItens->currentRow();
    if (r < 0 || r >= m_servico.produtos.size() || !MensagemSimNao(u"Confirma Exclusão este Item?"_s))
        return;
    const ProdutoDeServico p = m_servico.produtos.takeAt(r);
    Listar();
    try {
        CadastroDeServicos(m_contexto.DM().Conexao()).RemoverProduto(m_servico.autocod, p);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tf_servico::btSalvarClick()
{
    m_servico.descServ = dbDescricao->text();
    try {
        CadastroDeServicos(m_contexto.DM().Conexao()).Salvar(m_servico);
    } catch (const Error &e) {
        MensagemOK(e.message());
        if (dbDescricao->text().trimmed().isEmpty())
            dbDescricao->setFocus();
        return;
    }
    btNovoClick();
}

void Tf_servico::btExcluirClick()
{
    if (m_servico.autocod <= 0 || !MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    const int r = sgItens->currentRow();
    std::optional<ProdutoDeServico> selecionado;
    if (r >= 0 && r < m_servico.produtos.size())
        selecionado = m_servico.produtos[r];
    try {
        CadastroDeServicos(m_contexto.DM().Conexao()).Excluir(m_servico.autocod, selecionado);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    btNovoClick();
}

// ---- Tf_tecnico ----

Tf_tecnico::Tf_tecnico(shell::IContextoDoMenu &contexto, QWidget *dono) : CadastroDaOSComLista(contexto, dono)
{
    setObjectName(u"f_tecnico"_s);
    setWindowTitle(u"Cadastro de Técnico"_s);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    auto *nome = new QHBoxLayout;
    edNome = CaixaDoCadastro(this, "edNome", 100);
    EmMaiusculas(edNome);
    nome->addWidget(edNome, 1);
    btF2 = BotaoDaBarra(this, nome, "btF2", u"F2"_s);
    campos->addRow(u"Nome"_s, nome);
    edEndereco = CaixaDoCadastro(this, "edEndereco", 150);
    EmMaiusculas(edEndereco);
    campos->addRow(u"Endereço"_s, edEndereco);
    // The phones take the whole number with its area code, as wide as their
    // columns; like a mask, a key that is no digit nor phone sign is dropped.
    // A number kept by the old eight-digit field loads as it was stored.
    for (QLineEdit **fone : {&edCelular, &edConvencional}) {
        *fone = CaixaDoCadastro(this, fone == &edCelular ? "edCelular" : "edConvencional", 20);
        (*fone)->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9()\\- ]*"_s), *fone));
    }
    campos->addRow(u"Celular"_s, edCelular);
    campos->addRow(u"Convencional"_s, edConvencional);
    edComissao = CaixaDoCadastro(this, "edComissao", 20);
    campos->addRow(u"Comissão"_s, edComissao);
    edSenha = CaixaDoCadastro(this, "edSenha", 10);
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setStyleSheet(SenhaEmAsteriscos);
    campos->addRow(u"senha"_s, edSenha);
    edEmail = CaixaDoCadastro(this, "edEmail", 60);
    campos->addRow(u"Email"_s, edEmail);
    cbAtivo = new QCheckBox(u"Ativo"_s, this);
    cbAtivo->setObjectName(u"cbAtivo"_s);
    campos->addRow(QString(), cbAtivo);
    sgEspecialidade = GradeDaOS(this, "sgEspecialidade", {u"Código"_s, u"Descrição"_s});
    raiz->addWidget(sgEspecialidade, 1);
    CriarBotoes(raiz);
    ui::TeclasDaTela::de(this)
        .enterAvanca({edNome, edEndereco, edCelular, edConvencional, edComissao, edSenha, edEmail, cbAtivo})
        .enterPassa({btF2})
        .decimal(edComissao);
    auto consultar = [this] {
        const QString c = ConsultarCodigoNaTabela(m_contexto, u"t_tecnico"_s,
                                                  {u"nome"_s, u"endereco"_s, u"telCelular"_s, u"telConv"_s},
                                                  {u"Nome"_s, u"endereco"_s, u"telCelular"_s, u"telCOnv"_s},
                                                  u"autocod"_s);
        if (c.toInt() <= 0)
            return;
        const std::optional<QString> senha = PerguntarSenhaDoTecnico(this);
        Carregar(c.toInt(), senha.value_or(QString()));
    };
    ConsultaNoF2(edNome, consultar);
    connect(btF2, &QPushButton::clicked, this, consultar);
}

CadastroDeTecnicos Tf_tecnico::cadastro()
{
    return CadastroDeTecnicos(m_contexto.DM().Conexao(), m_contexto.Tentativas());
}

void Tf_tecnico::Listar()
{
    sgEspecialidade->setRowCount(0);
    for (const EspecialidadeDoTecnico &e : m_tecnico.especialidades)
        AdicionarLinhaDeCodigo(sgEspecialidade, e.cdEsp, e.descEsp);
}

void Tf_tecnico::btNovoClick()
{
    m_tecnico = {};
    for (QLineEdit *e : {edNome, edEndereco, edCelular, edConvencional, edComissao, edSenha, edEmail})
        e->clear();
    edSenha->setReadOnly(false);
    cbAtivo->setChecked(true);
    Listar();
    edNome->setFocus();
}

void Tf_tecnico::Carregar(int autocod, const QString &senha)
{
    // A wrong password still loads the technician: only his password stays
    // shut. So does a password refused while the attempt brake holds him
    // back: the brake guards the password, not the rest of his record.
    bool confere = false;
    if (!senha.isEmpty()) {
        try {
            confere = cadastro().ConferirSenha(autocod, senha);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    try {
        const std::optional<Tecnico> t = cadastro().Carregar(autocod);
        if (!t)
            return;
        m_tecnico = *t;
        edNome->setText(t->nome);
        edEndereco->setText(t->endereco);
        edCelular->setText(t->telCelular);
        edConvencional->setText(t->telConv);
        edComissao->setText(t->comissao);
        edEmail->setText(t->email);
        cbAtivo->setChecked(t->ativo);
        edSenha->clear();
        edSenha->setReadOnly(!confere);
        Listar();
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
}

void Tf_tecnico::AdicionarEspecialidade(int cdEsp)
{
    try {
        const std::optional<EspecialidadeDoTecnico> e = cadastro().Especialidade(cdEsp);
        if (!e)
            return;
        m_tecnico.especialidades.append(*e);
        Listar();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_tecnico::btMaisClick()
{
    const int c = ConsultarNoModulo(m_contexto, this, ConsultasDoModulo::Especialidades(), u"Tf_especialidade"_s);
    if (c > 0)
        AdicionarEspecialidade(c);
}

void Tf_tecnico::btMenosClick()
{
    const int r = sgEspecialidade->currentRow();
    if (r < 0 || r >= m_tecnico.especialidades.size() || !MensagemSimNao(u"Confirma Exclusão desta Especialidade?"_s))
        return;
    const EspecialidadeDoTecnico e = m_tecnico.especialidades.takeAt(r);
    Listar();
    try {
        cadastro().RemoverEspecialidade(m_tecnico.autocod, e.cdEsp);
    } catch (const Error &x) {
        MensagemDoErro(x);
    }
}

void Tf_tecnico::btSalvarClick()
{
    m_tecnico.nome = edNome->text();
    m_tecnico.endereco = edEndereco->text();
    m_tecnico.telCelular = edCelular->text();
    m_tecnico.telConv = edConvencional->text();
    m_tecnico.comissao = edComissao->text();
    m_tecnico.email = edEmail->text();
    m_tecnico.ativo = cbAtivo->isChecked();
    try {
        cadastro().Salvar(m_tecnico, edSenha->isReadOnly() ? QString() : edSenha->text());
    } catch (const ErroNoCampo &e) {
        MensagemOK(e.message());
        const QHash<QString, QWidget *> campos{{u"Nome"_s, edNome},         {u"Endereco"_s, edEndereco},
                                               {u"Celular"_s, edCelular},   {u"Convencional"_s, edConvencional},
                                               {u"Comissao"_s, edComissao}, {u"senha"_s, edSenha}};
        if (QWidget *w = campos.value(e.campo()))
            w->setFocus();
        return;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    btNovoClick();
}

void Tf_tecnico::btExcluirClick()
{
    if (m_tecnico.autocod <= 0 || !MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        cadastro().Excluir(m_tecnico.autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    btNovoClick();
}

} // namespace vx::registers
