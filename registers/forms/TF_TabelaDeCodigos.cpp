#include "registers/forms/TF_TabelaDeCodigos.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "registers/auxiliary/ListasDosCadastros.h"
#include "registers/forms/Controles.h"
#include "core/ui/TeclasDaTela.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

using Tipo = ColunaDeCodigo::Tipo;

void ModeloDaTabelaDeCodigos::Carregar(QList<LinhaDeCodigo> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    m_pendentes.clear();
    endResetModel();
}

int ModeloDaTabelaDeCodigos::Acrescentar()
{
    const int n = int(m_linhas.size());
    beginInsertRows({}, n, n);
    LinhaDeCodigo l;
    for (int i = 0; i < m_tabela.colunas.size(); ++i)
        l.valores << QVariant();
    m_linhas << l;
    endInsertRows();
    return n;
}

void ModeloDaTabelaDeCodigos::Remover(int linha)
{
    // The row goes unposted: the view moves its cursor off it before it is
    // gone, and leaving a pending row would post it.
    m_pendentes.remove(linha);
    beginRemoveRows({}, linha, linha);
    m_linhas.removeAt(linha);
    QSet<int> p;
    for (int i : std::as_const(m_pendentes))
        if (i != linha)
            p.insert(i > linha ? i - 1 : i);
    m_pendentes = p;
    endRemoveRows();
}

void ModeloDaTabelaDeCodigos::Gravada(int linha)
{
    m_pendentes.remove(linha);
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void ModeloDaTabelaDeCodigos::Repor(int linha, LinhaDeCodigo lida)
{
    m_linhas[linha] = std::move(lida);
    Gravada(linha);
}

int ModeloDaTabelaDeCodigos::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDaTabelaDeCodigos::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_tabela.colunas.size()) + 1;
}

QVariant ModeloDaTabelaDeCodigos::data(const QModelIndex &i, int papel) const
{
    if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole))
        return {};
    const LinhaDeCodigo &l = m_linhas.at(i.row());
    if (i.column() == 0)
        return l.chave > 0 ? QVariant(l.chave) : QVariant();
    const ColunaDeCodigo &c = m_tabela.colunas.at(i.column() - 1);
    const QVariant v = l.valores.value(i.column() - 1);
    if (v.isNull())
        return {};
    switch (c.tipo) {
    case Tipo::DataHora:
        return v.toDateTime().toString(u"dd/MM/yyyy"_s);
    case Tipo::Numero:
        return v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toString(2) : v.toString();
    default:
        return v;
    }
}

bool ModeloDaTabelaDeCodigos::setData(const QModelIndex &i, const QVariant &valor, int papel)
{
    if (!i.isValid() || papel != Qt::EditRole || i.column() == 0)
        return false;
    const ColunaDeCodigo &c = m_tabela.colunas.at(i.column() - 1);
    QVariant v = valor;
    if (c.tipo == Tipo::Texto && c.valor == ColunaDeCodigo::Valor::Maiusculas)
        v = valor.toString().toUpper();
    if (c.tipo == Tipo::Texto && c.largura > 0)
        v = v.toString().left(c.largura);
    m_linhas[i.row()].valores[i.column() - 1] = v;
    m_pendentes.insert(i.row());
    emit dataChanged(i, i);
    return true;
}

Qt::ItemFlags ModeloDaTabelaDeCodigos::flags(const QModelIndex &i) const
{
    if (!i.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (i.column() == 0)
        return f;
    const ColunaDeCodigo &c = m_tabela.colunas.at(i.column() - 1);
    const bool escrita = c.valor == ColunaDeCodigo::Valor::Digitado || c.valor == ColunaDeCodigo::Valor::Maiusculas;
    const bool nova = m_linhas.at(i.row()).chave <= 0;
    return escrita && (nova || c.alteravel) ? f | Qt::ItemIsEditable : f;
}

QVariant ModeloDaTabelaDeCodigos::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    return secao == 0 ? m_tabela.tituloDaChave : m_tabela.colunas.value(secao - 1).titulo;
}

TF_TabelaDeCodigos::TF_TabelaDeCodigos(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono)
    : QDialog(dono), m_contexto(contexto), m_tabela(tabela)
{
    setObjectName(QString(tabela.classe).replace(u"TF_"_s, u"F_"_s));
    setWindowTitle(tabela.caption);
    auto *raiz = new QVBoxLayout(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    Modelo = new ModeloDaTabelaDeCodigos(tabela, this);
    DBGrid1->setModel(Modelo);
    // A text cell's editor holds no more than its column keeps, so what is
    // typed or pasted beyond it is never shown and then cut when the row is
    // posted (the grid's first column is the code).
    QHash<int, int> larguras;
    for (qsizetype i = 0; i < m_tabela.colunas.size(); ++i) {
        const ColunaDeCodigo &c = m_tabela.colunas.at(i);
        if (c.tipo == Tipo::Texto && c.largura > 0)
            larguras.insert(int(i) + 1, c.largura);
    }
    DBGrid1->setItemDelegate(new LimiteDasCelulas(std::move(larguras), DBGrid1));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->installEventFilter(this);
    if (tabela.contaDaConfiguracao) {
        auto *linha = new QHBoxLayout;
        linha->addWidget(new QLabel(tabela.contaDaConfiguracao->rotulo, this));
        edConta = new QLineEdit(this);
        edConta->setObjectName(u"edDescricao"_s);
        edConta->setReadOnly(true);
        edConta->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(edConta, 1);
        raiz->addLayout(linha);
    }
    raiz->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    const QString atalho = tabela.atalhosNosBotoes ? u"&"_s : QString();
    btNovo = BotaoDaBarra(this, botoes, "btNovo", atalho + u"Novo"_s);
    btSalvar = BotaoDaBarra(this, botoes, "btSalvar", atalho + u"Salvar"_s);
    if (tabela.cancelar)
        btCancelar = BotaoDaBarra(this, botoes, "btCancelar", atalho + u"Cancelar"_s);
    if (tabela.excluir)
        btExcluir = BotaoDaBarra(this, botoes, "btExcluir", atalho + u"Excluir"_s);
    btFechar = BotaoDaBarra(this, botoes, "btFechar", atalho + (tabela.excluir ? u"Fechar"_s : u"Sair"_s));
    connect(btNovo, &QPushButton::clicked, this, &TF_TabelaDeCodigos::NovoClick);
    connect(btSalvar, &QPushButton::clicked, this, &TF_TabelaDeCodigos::GravarPendentes);
    if (btCancelar)
        connect(btCancelar, &QPushButton::clicked, this, &TF_TabelaDeCodigos::CancelarClick);
    if (btExcluir)
        connect(btExcluir, &QPushButton::clicked, this, &TF_TabelaDeCodigos::ExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                if (anterior.isValid() && anterior.row() != atual.row() && Modelo->Pendente(anterior.row()))
                    Gravar(anterior.row());
            });
    AplicaEstiloNasGrades(this);
    if (tabela.fundoDoTema)
        ui::controles::pintarFundo(this, contexto.EstiloAtual().BackgroundColor);
    // A "." typed in a number is its decimal comma: "2.5" is 2,50, not 25.
    QList<int> decimais;
    for (int i = 0; i < tabela.colunas.size(); ++i)
        if (tabela.colunas.at(i).tipo == Tipo::Numero)
            decimais << i + 1;
    if (!decimais.isEmpty())
        ui::TeclasDaTela::de(this).colunasDecimais(DBGrid1, decimais);
}

TF_TabelaDeCodigos::~TF_TabelaDeCodigos()
{
    DesligarDoFormulario(this);
}

void TF_TabelaDeCodigos::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    if (!m_aberto) {
        m_aberto = true;
        Abrir();
    }
    // The account is read on every showing: the setting may have changed.
    if (edConta) {
        conta();
        edConta->setText(m_nomeDaConta);
    }
    // Opened from a lookup's "Novo", which shuts this screen's own "Novo" so
    // that one new row is recorded: that row comes offered, or an empty
    // table would leave only the Insert key to start it.
    if (!btNovo->isEnabled()) {
        bool nova = false;
        for (int i = 0; i < Modelo->rowCount() && !nova; ++i)
            nova = Modelo->Linha(i).chave <= 0;
        if (!nova)
            NovoClick();
    }
}

void TF_TabelaDeCodigos::Abrir()
{
    try {
        Modelo->Carregar(CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela).Listar());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

QVariant TF_TabelaDeCodigos::conta()
{
    if (!m_tabela.contaDaConfiguracao)
        return {};
    const int codred = m_contexto.ConfigAtual().field(QStringView(m_tabela.contaDaConfiguracao->ajuste)).toInt();
    m_nomeDaConta.clear();
    try {
        m_nomeDaConta = ListasDosCadastros(m_contexto.DM().Conexao()).NomeDaConta(codred).value_or(QString());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    return codred;
}

void TF_TabelaDeCodigos::NovoClick()
{
    const int linha = Modelo->Acrescentar();
    DBGrid1->setCurrentIndex(Modelo->index(linha, 1));
    DBGrid1->setFocus();
}

bool TF_TabelaDeCodigos::Gravar(int linha)
{
    if (linha < 0 || linha >= Modelo->rowCount() || !Modelo->Pendente(linha))
        return true;
    try {
        CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela)
            .Gravar(Modelo->Linha(linha), m_contexto.UsuarioAtual().CDUSU(), m_contexto.Relogio().now(), conta());
    } catch (const Error &e) {
        // The row stays as typed, still pending.
        MensagemDoErro(e);
        return false;
    }
    Modelo->Gravada(linha);
    return true;
}

void TF_TabelaDeCodigos::fecharEditor()
{
    // The focus leaving an open cell editor commits its text at once.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->parentWidget() == DBGrid1->viewport()) {
            DBGrid1->setFocus();
            return;
        }
}

bool TF_TabelaDeCodigos::GravarPendentes()
{
    fecharEditor();
    bool tudo = true;
    for (int i = 0; i < Modelo->rowCount(); ++i)
        if (Modelo->Pendente(i))
            tudo = Gravar(i) && tudo;
    return tudo;
}

int TF_TabelaDeCodigos::linhaDaChave(int chave)
{
    for (int i = 0; i < Modelo->rowCount(); ++i)
        if (Modelo->Linha(i).chave == chave)
            return i;
    return -1;
}

void TF_TabelaDeCodigos::sbPesquisarClick()
{
    fecharEditor();
    const ColunaDeCodigo &principal = m_tabela.colunas.first();
    // An amount is listed as the grid shows it.
    const QString escolhida = ConsultarCodigoNaTabela(m_contexto, m_tabela.tabela, {principal.nome}, {m_tabela.tituloDoF2},
                                                      m_tabela.chave, {},
                                                      {principal.tipo == Tipo::Numero ? shell::FormatoDeValor : QString()});
    if (escolhida.isEmpty())
        return;
    int linha = linhaDaChave(escolhida.toInt());
    // A row stored by another terminal after the list was read: what was
    // typed here is posted first, as leaving its row would, and the list is
    // read again.
    if (linha < 0 && GravarPendentes()) {
        Abrir();
        linha = linhaDaChave(escolhida.toInt());
    }
    if (linha < 0)
        return;
    DBGrid1->setCurrentIndex(Modelo->index(linha, 1));
    DBGrid1->setFocus();
}

void TF_TabelaDeCodigos::ExcluirClick()
{
    fecharEditor();
    const int linha = DBGrid1->currentIndex().row();
    if (!m_tabela.excluir || linha < 0)
        return;
    const int chave = Modelo->Linha(linha).chave;
    // A new row nothing was typed in holds no record: nothing to ask about.
    if (chave <= 0 && !Modelo->Pendente(linha)) {
        Modelo->Remover(linha);
        return;
    }
    if (m_tabela.confirmarExclusao
        && MensagemSimNao(m_tabela.perguntaDeExclusao.isEmpty() ? u"Excluir o registro?"_s : m_tabela.perguntaDeExclusao)
               != 1)
        return;
    if (chave > 0) {
        try {
            CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela).Excluir(chave);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    Modelo->Remover(linha);
}

void TF_TabelaDeCodigos::CancelarClick()
{
    // An open cell is put down first, so that it goes with the rest of the
    // row.
    fecharEditor();
    const int linha = DBGrid1->currentIndex().row();
    if (linha < 0)
        return;
    const int chave = Modelo->Linha(linha).chave;
    if (chave <= 0) {
        Modelo->Remover(linha);
        return;
    }
    if (!Modelo->Pendente(linha))
        return;
    try {
        if (std::optional<LinhaDeCodigo> lida = CadastroDeCodigos(m_contexto.DM().Conexao(), m_tabela).Ler(chave))
            Modelo->Repor(linha, std::move(*lida));
        else
            // Deleted by another terminal meanwhile.
            Modelo->Remover(linha);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool TF_TabelaDeCodigos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        const bool acao = k->key() == Qt::Key_Insert || k->key() == Qt::Key_Down
                          || (k->key() == Qt::Key_Delete && k->modifiers().testFlag(Qt::ControlModifier));
        if (acao)
            fecharEditor();
        if (k->key() == Qt::Key_F2 && !m_tabela.tituloDoF2.isEmpty()) {
            sbPesquisarClick();
            return true;
        }
        if (k->key() == Qt::Key_Insert) {
            NovoClick();
            return true;
        }
        if (k->key() == Qt::Key_Delete && k->modifiers().testFlag(Qt::ControlModifier)) {
            ExcluirClick();
            return true;
        }
        if (k->key() == Qt::Key_Down && Modelo->rowCount() == 0) {
            NovoClick();
            return true;
        }
        if (k->key() == Qt::Key_Down && DBGrid1->currentIndex().row() == Modelo->rowCount() - 1) {
            const int ultima = Modelo->rowCount() - 1;
            const bool vazia = Modelo->Linha(ultima).chave <= 0 && !Modelo->Pendente(ultima);
            if (!vazia && Gravar(ultima))
                NovoClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TF_TabelaDeCodigos::done(int resultado)
{
    // What was typed is posted before the window goes.
    GravarPendentes();
    QDialog::done(resultado);
}

} // namespace vx::registers
