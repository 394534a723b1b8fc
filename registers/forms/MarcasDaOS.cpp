#include "registers/forms/MarcasDaOS.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/Controles.h"
#include "registers/forms/ControlesDaOS.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

// ---- CadastroPorDescricao ----

CadastroPorDescricao::~CadastroPorDescricao()
{
    DesligarDoFormulario(this);
}

QHBoxLayout *CadastroPorDescricao::linhaDaDescricao(const std::function<void()> &consultar)
{
    auto *l = new QHBoxLayout;
    edtDescricao = CaixaDoCadastro(this, "edtDescricao", 100);
    EmMaiusculas(edtDescricao);
    l->addWidget(edtDescricao, 1);
    btnF2 = BotaoDaBarra(this, l, "btnF2", u"F2"_s);
    // Enter goes past the lookup button, which Tab still stops at.
    ui::TeclasDaTela::de(this).enterAvanca({edtDescricao}).enterPassa({btnF2});
    connect(edtDescricao, &QLineEdit::editingFinished, this, [this] { ProcurarDescricao(); });
    connect(btnF2, &QPushButton::clicked, this, consultar);
    return l;
}

void CadastroPorDescricao::barraDoCadastro(QVBoxLayout *raiz)
{
    const BotoesDoCadastro b = BarraDoCadastro(this, raiz, u"btn"_s);
    btnNovo = b.novo;
    btnSalvar = b.salvar;
    btnExcluir = b.excluir;
    btnFechar = b.fechar;
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
}

void CadastroPorDescricao::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    btnNovoClick();
}

// ---- Tf_marca ----

Tf_marca::Tf_marca(shell::IContextoDoMenu &contexto, QWidget *dono) : CadastroPorDescricao(contexto, dono)
{
    setObjectName(u"f_marca"_s);
    setWindowTitle(u"Cadastro de Marca de Equipamentos"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    const auto consultar = [this] {
        const int c =
            ConsultarCodigoNaTabela(m_contexto, u"t_marca"_s, {u"descMarca"_s}, {u"Descrição"_s}, u"autocod"_s).toInt();
        if (c <= 0)
            return;
        m_marca = MarcasEModelos(m_contexto.DM().Conexao()).Marca(c);
        edtDescricao->setText(m_marca.descMarca);
    };
    raiz->addLayout(linhaDaDescricao(consultar));
    barraDoCadastro(raiz);
}

void Tf_marca::btnNovoClick()
{
    m_marca = {};
    edtDescricao->clear();
    edtDescricao->setFocus();
}

void Tf_marca::ProcurarDescricao()
{
    m_marca = MarcasEModelos(m_contexto.DM().Conexao()).GetMarca(edtDescricao->text());
}

void Tf_marca::btnSalvarClick()
{
    ProcurarDescricao();
    m_marca.descMarca = edtDescricao->text().trimmed();
    try {
        MarcasEModelos(m_contexto.DM().Conexao()).SalvarMarca(m_marca);
    } catch (const Error &e) {
        MensagemOK(e.message());
        edtDescricao->setFocus();
        return;
    }
    MensagemOK(u"Cadastro Realizado com Sucesso!!!"_s);
    btnNovoClick();
}

void Tf_marca::btnExcluirClick()
{
    // Pressed by its key the button leaves the focus in the description, which
    // is then never left: the brand deleted is the one the text names.
    ProcurarDescricao();
    if (m_marca.autocod <= 0 || !MensagemSimNao(u"Confirma Exclusão?"_s))
        return;
    try {
        MarcasEModelos(m_contexto.DM().Conexao()).ExcluirMarca(m_marca.autocod);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    btnNovoClick();
}

// ---- Tf_modelo ----

Tf_modelo::Tf_modelo(shell::IContextoDoMenu &contexto, QWidget *dono) : CadastroPorDescricao(contexto, dono)
{
    setObjectName(u"f_modelo"_s);
    setWindowTitle(u"Cadastro de Modelo"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    const auto consultar = [this] {
        const int c =
            ConsultarCodigoNaTabela(m_contexto, u"t_modelo"_s, {u"descModelo"_s}, {u"Descrição"_s}, u"autocod"_s).toInt();
        if (c <= 0)
            return;
        m_modelo = MarcasEModelos(m_contexto.DM().Conexao()).Modelo(c);
        edtDescricao->setText(m_modelo.descModelo);
        MostrarMarcaDoModelo();
    };
    campos->addRow(u"Descrição"_s, linhaDaDescricao(consultar));
    auto *m = new QHBoxLayout;
    cbMarcas = new QComboBox(this);
    cbMarcas->setObjectName(u"cbMarcas"_s);
    cbMarcas->setEditable(true);
    m->addWidget(cbMarcas, 1);
    btnMarca = BotaoDaBarra(this, m, "btnMarca", u"..."_s);
    campos->addRow(u"Marca"_s, m);
    ui::TeclasDaTela::de(this).enterAvanca({cbMarcas}).enterPassa({btnMarca});
    barraDoCadastro(raiz);
    connect(btnMarca, &QPushButton::clicked, this, &Tf_modelo::btnMarcaClick);
    connect(cbMarcas->lineEdit(), &QLineEdit::editingFinished, this, &Tf_modelo::TomarMarcaDaLista);
}

void Tf_modelo::TomarMarcaDaLista()
{
    // Brands are found by their exact text, and the list's completion keeps
    // the letters typed ("fri" shows "friOMAX"): the brand the box shows is
    // the listed one, in the list's own writing.
    const QString texto = cbMarcas->currentText().trimmed();
    if (texto.isEmpty())
        return;
    int i = cbMarcas->findText(texto);
    if (i < 0)
        i = cbMarcas->findText(texto, Qt::MatchFixedString);
    if (i < 0)
        return;
    cbMarcas->setCurrentIndex(i);
    cbMarcas->setEditText(cbMarcas->itemText(i));
}

void Tf_modelo::PreencherMarcas()
{
    const QString atual = cbMarcas->currentText();
    cbMarcas->clear();
    cbMarcas->addItem(QString());
    for (const MarcaDeEquipamento &m : MarcasEModelos(m_contexto.DM().Conexao()).Marcas())
        cbMarcas->addItem(m.descMarca, m.autocod);
    cbMarcas->setCurrentIndex(qMax(0, cbMarcas->findText(atual)));
}

void Tf_modelo::btnNovoClick()
{
    m_modelo = {};
    edtDescricao->clear();
    cbMarcas->setCurrentText(QString());
    PreencherMarcas();
    cbMarcas->setCurrentIndex(0);
    edtDescricao->setFocus();
}

void Tf_modelo::ProcurarDescricao()
{
    // Deleted by its key the button leaves the keyboard in the brand list:
    // the brand is the listed one the list shows, as leaving it makes it.
    TomarMarcaDaLista();
    MarcasEModelos regras(m_contexto.DM().Conexao());
    // With a brand chosen the model is that brand's; the same description
    // under another brand is another model.
    const MarcaDeEquipamento escolhida = regras.GetMarca(cbMarcas->currentText());
    m_modelo = escolhida.autocod > 0 ? regras.GetModelo(edtDescricao->text(), escolhida.autocod)
                                     : regras.GetModelo(edtDescricao->text());
    // A new model keeps the brand already chosen for it.
    if (m_modelo.autocod > 0)
        MostrarMarcaDoModelo();
}

void Tf_modelo::MostrarMarcaDoModelo()
{
    const MarcaDeEquipamento marca = MarcasEModelos(m_contexto.DM().Conexao()).Marca(m_modelo.cdMarca);
    cbMarcas->setCurrentIndex(qMax(0, cbMarcas->findText(marca.descMarca)));
}

void Tf_modelo::btnMarcaClick()
{
    try {
        shell::CriarTela<Tf_marca>(m_contexto, u"Tf_marca", m_contexto, this)->exec();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    PreencherMarcas();
    cbMarcas->showPopup();
}

void Tf_modelo::btnSalvarClick()
{
    // Saved by its key the button leaves the keyboard in the description,
    // which is then never left: what leaving it does comes first, so a
    // stored model typed shows its brand and is saved with it, as a click
    // (which leaves the box first) saves it. The same for a brand typed
    // into its list and not left.
    TomarMarcaDaLista();
    if (focusWidget() == edtDescricao)
        ProcurarDescricao();
    m_modelo.descModelo = edtDescricao->text().trimmed();
    try {
        MarcasEModelos(m_contexto.DM().Conexao()).SalvarModelo(m_modelo, cbMarcas->currentText());
    } catch (const Error &e) {
        MensagemOK(e.message());
        (e.message() == u"Campo Marca Obrigatório"_s ? static_cast<QWidget *>(cbMarcas) : edtDescricao)->setFocus();
        return;
    }
    MensagemOK(u"Cadastro Salvo com Sucesso!!!"_s);
    btnNovoClick();
}

void Tf_modelo::btnExcluirClick()
{
    // As the brand's: the model deleted is the one the description names.
    ProcurarDescricao();
    if (m_modelo.autocod > 0 && MensagemSimNao(u"Confirma Exclusão?"_s)) {
        try {
            MarcasEModelos(m_contexto.DM().Conexao()).ExcluirModelo(m_modelo.autocod);
        } catch (const Error &e) {
            MensagemOK(e.message());
        }
    }
    btnNovoClick();
}

// ---- Tf_CheckListAcessorio ----

Tf_CheckListAcessorio::Tf_CheckListAcessorio(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"f_CheckListAcessorio"_s);
    setWindowTitle(u"Cadastro de Check List dos Acessórios"_s);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *raiz = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    raiz->addLayout(campos);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(u"cbTipo"_s);
    campos->addRow(u"Tipo"_s, cbTipo);
    // The model takes a typed text as well as a listed one: without the file
    // of types and models a chosen type lists no models, and it is typed.
    cbModelo = new QComboBox(this);
    cbModelo->setObjectName(u"cbModelo"_s);
    cbModelo->setEditable(true);
    cbModelo->setInsertPolicy(QComboBox::NoInsert);
    // The list keeps the model in a column of 100 characters.
    cbModelo->lineEdit()->setMaxLength(100);
    campos->addRow(u"Modelo"_s, cbModelo);
    auto *item = new QHBoxLayout;
    edtDescricao = CaixaDoCadastro(this, "edtDescricao", 500);
    ui::TeclasDaTela::de(this).enterAvanca({cbTipo, cbModelo, edtDescricao});
    item->addWidget(edtDescricao, 1);
    btnAdicionar = BotaoDaBarra(this, item, "btnAdicionar", u"+"_s);
    // Enter on "+" adds the item, which hands the keyboard back to its box.
    ui::TeclasDaTela::de(this).enterFaz(btnAdicionar, [this] {
        btnAdicionarClick();
        return false;
    });
    campos->addRow(u"Item"_s, item);
    gdItens = GradeDaOS(this, "gdItens", {u"Descrição"_s});
    raiz->addWidget(gdItens, 1);
    auto *acoes = new QHBoxLayout;
    raiz->addLayout(acoes);
    btnRemover = BotaoDaBarra(this, acoes, "btnRemover", u"-"_s);
    btnSalvar = BotaoDaBarra(this, acoes, "btnSalvar", u"&Salvar"_s);
    btnFechar = BotaoDaBarra(this, acoes, "btnFechar", u"&Fechar"_s);
    connect(cbTipo, &QComboBox::activated, this, &Tf_CheckListAcessorio::EscolherTipo);
    connect(cbModelo, &QComboBox::activated, this, &Tf_CheckListAcessorio::EscolherModelo);
    // A model typed is chosen when its box is left: its stored list comes.
    connect(cbModelo->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cbTipo->currentText().trimmed() != m_tipoListado || cbModelo->currentText().trimmed() != m_modeloListado)
            EscolherModelo();
    });
    connect(btnAdicionar, &QPushButton::clicked, this, &Tf_CheckListAcessorio::btnAdicionarClick);
    connect(btnRemover, &QPushButton::clicked, this, &Tf_CheckListAcessorio::btnRemoverClick);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_CheckListAcessorio::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_CheckListAcessorio::~Tf_CheckListAcessorio()
{
    // Leaving the model's box as the window goes must list nothing.
    DesligarDoFormulario(this);
}

void Tf_CheckListAcessorio::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento) || m_aberta)
        return;
    m_aberta = true;
    m_tipos = TiposEModelos::DoArquivo(VendrixHome::file(u"Tipo_e_Modelos.json"_s));
    if (!m_tipos.aviso.isEmpty())
        MensagemOK(m_tipos.aviso);
    cbTipo->clear();
    cbTipo->addItems(m_tipos.tipos);
    cbTipo->setCurrentIndex(-1);
    cbModelo->clear();
    // Until a type is chosen the model list offers the types themselves.
    if (m_tipos.pares.isEmpty())
        cbModelo->addItems(m_tipos.tipos);
    cbModelo->setCurrentIndex(-1);
}

void Tf_CheckListAcessorio::EscolherTipo()
{
    cbModelo->clear();
    cbModelo->addItems(m_tipos.ModelosDo(cbTipo->currentText()));
    cbModelo->setCurrentIndex(cbModelo->count() > 0 ? 0 : -1);
    // The list shown is always the one of the type and model shown: left
    // with the former pair's items, a save would put them in place of the
    // stored list of the new pair.
    EscolherModelo();
}

void Tf_CheckListAcessorio::EscolherModelo()
{
    try {
        m_itens = ListasDeVerificacao(m_contexto.DM().Conexao()).Itens(cbTipo->currentText(), cbModelo->currentText());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Only a list read is the pair's: one that failed leaves the pair unlisted.
    m_tipoListado = cbTipo->currentText().trimmed();
    m_modeloListado = cbModelo->currentText().trimmed();
    Listar();
}

void Tf_CheckListAcessorio::Listar(int atual)
{
    gdItens->setRowCount(0);
    for (const QString &i : m_itens) {
        const int r = gdItens->rowCount();
        gdItens->insertRow(r);
        gdItens->setItem(r, 0, new QTableWidgetItem(i));
    }
    // A list with items always has a current one, which "-" removes.
    if (gdItens->rowCount() > 0)
        gdItens->setCurrentCell(qBound(0, atual, gdItens->rowCount() - 1), 0);
}

void Tf_CheckListAcessorio::btnAdicionarClick()
{
    const QString texto = edtDescricao->text().trimmed();
    if (!texto.isEmpty()) {
        m_itens << texto;
        Listar(int(m_itens.size()) - 1);
    }
    edtDescricao->clear();
    edtDescricao->setFocus();
}

void Tf_CheckListAcessorio::btnRemoverClick()
{
    const int r = gdItens->currentRow();
    if (r < 0 || r >= m_itens.size())
        return;
    m_itens.removeAt(r);
    Listar(r);
}

void Tf_CheckListAcessorio::btnSalvarClick()
{
    // Saved by its key the button leaves the keyboard in the model's box,
    // which is then never left: what leaving it does comes first, so the
    // list saved is the typed model's own, as a click (which leaves the box
    // first) saves it.
    const auto outroPar = [this] {
        return cbTipo->currentText().trimmed() != m_tipoListado || cbModelo->currentText().trimmed() != m_modeloListado;
    };
    const QWidget *foco = focusWidget();
    if ((foco == cbModelo || foco == cbModelo->lineEdit()) && outroPar()) {
        EscolherModelo();
        if (outroPar())
            return;
    }
    try {
        ListasDeVerificacao(m_contexto.DM().Conexao())
            .Salvar(cbTipo->currentText(), cbModelo->currentText(), m_itens, m_contexto.Relogio().today());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Cadastro salvo com sucesso!"_s);
}

} // namespace vx::registers
