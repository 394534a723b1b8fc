/*
 * Builds a store requisition one line at a time. m_nova holds the line being typed and m_lista the
 * lines already accepted; a product reaches m_nova through a code lookup or a description search,
 * and conferirQuantidade moves it on to m_lista. One grid shows either the accepted lines or the
 * search results, and m_pesquisa tells which, so the flag and the grid's contents must change
 * together. Salvar hands m_lista to GravarRequisicao and closes the window only after a successful
 * write.
 */
#include "stock/forms/Tf_CadReq.h"

#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/ExecucaoComMensagem.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

const QColor AzulCeu = QColor(0xA6, 0xCA, 0xF0); // the search mode's background

} // namespace

Tf_CadReq::Tf_CadReq(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_CadReq"_s);
    setWindowTitle(u"Cadastro de Requisição"_s);
    // Closing also destroys the dialog, so it has to be created with new, and a caller must not
    // read it once the close has been processed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *v = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    LbEmp = Nomeado<QLabel>(this, "LbEmp");
    LbEmp->setText(TextoDaEmpresaLogada(contexto));
    LbUser = Nomeado<QLabel>(this, "LbUser");
    LbUser->setText(contexto.UsuarioAtual().CDUSU());
    LbDt = Nomeado<QLabel>(this, "LbDt");
    LbDt->setText(contexto.Relogio().today().toString(u"dd/MM/yyyy"_s));
    cab->addWidget(new QLabel(u"Empresa Requisitante:"_s, this));
    cab->addWidget(LbEmp);
    cab->addWidget(new QLabel(u"Usuário:"_s, this));
    cab->addWidget(LbUser);
    cab->addWidget(new QLabel(u"Data:"_s, this));
    cab->addWidget(LbDt);
    v->addLayout(cab);
    auto *l1 = new QHBoxLayout;
    l1->addWidget(new QLabel(u"Depósito / Loja: "_s, this));
    emp2 = Nomeado<QComboBox>(this, "emp2");
    l1->addWidget(emp2, 1);
    l1->addWidget(new QLabel(u"Empresa Cad:"_s, this));
    cbempcad = Nomeado<QComboBox>(this, "cbempcad");
    cbempcad->setEditable(true);
    l1->addWidget(cbempcad);
    CheckBox1 = new QCheckBox(u"Ordenar por saldo"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(u"Somente com Saldo"_s, this);
    CheckBox2->setObjectName(u"CheckBox2"_s);
    CheckBox2->setChecked(true);
    l1->addWidget(CheckBox1);
    l1->addWidget(CheckBox2);
    v->addLayout(l1);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(new QLabel(u"Observação"_s, this));
    Edit1 = Nomeado<QLineEdit>(this, "Edit1");
    Edit1->setMaxLength(100);
    // textEdited fires for the user's edits but not for setText, so the correction inside does not
    // call this handler again.
    connect(Edit1, &QLineEdit::textEdited, Edit1, [this](const QString &t) {
        if (t != t.toUpper())
            Edit1->setText(t.toUpper());
    });
    l2->addWidget(Edit1, 1);
    v->addLayout(l2);
    auto *g = new QGridLayout;
    const QStringList titulos{u"Código"_s, u"Descrição"_s, u"Fabricante"_s, u"UN"_s, u"Solicitar"_s};
    for (int c = 0; c < titulos.size(); ++c)
        g->addWidget(new QLabel(titulos.at(c), this), 0, c);
    DBEdit1 = Nomeado<QLineEdit>(this, "DBEdit1");
    DBEdit2 = Nomeado<QLineEdit>(this, "DBEdit2");
    DBEdit6 = Nomeado<QLineEdit>(this, "DBEdit6");
    DBEdit3 = Nomeado<QLineEdit>(this, "DBEdit3");
    DBEdit4 = Nomeado<QLineEdit>(this, "DBEdit4");
    DBEdit6->setReadOnly(true);
    DBEdit3->setReadOnly(true);
    int c = 0;
    // The order of this list fixes the grid column of each field and must match the headings in
    // titulos. The event filter installed here feeds the key handling in eventFilter.
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit6, DBEdit3, DBEdit4}) {
        g->addWidget(e, 1, c++);
        e->installEventFilter(this);
    }
    g->setColumnStretch(1, 1);
    v->addLayout(g);
    auto *l3 = new QHBoxLayout;
    l3->addWidget(new QLabel(u"Saldo:"_s, this));
    DBTSaldo = Nomeado<QLabel>(this, "DBTSaldo");
    l3->addWidget(DBTSaldo);
    l3->addStretch();
    v->addLayout(l3);
    DBGrid1 = GradeDoEstoque(this, "DBGrid1", {u"Código"_s, u"Descrição"_s, u"Fabricante"_s, u"UND"_s, u"QTDE"_s}, 1);
    DBGrid1->installEventFilter(this);
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    Button1 = new QPushButton(u"SALVAR (F4) "_s, this);
    Button1->setObjectName(u"Button1"_s);
    Button2 = new QPushButton(u"FECHAR"_s, this);
    Button2->setObjectName(u"Button2"_s);
    for (QPushButton *p : {Button1, Button2}) {
        // In a QDialog an auto-default button is pressed by Enter from a line edit. Here Enter
        // moves between the fields, so both buttons give that up.
        p->setAutoDefault(false);
        b->addWidget(p);
    }
    v->addLayout(b);
    connect(Button1, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    // Enter in the code looks it up (which moves on to the quantity, or to
    // the description when there is no code); in the description it
    // searches while a new line has no code yet, else moves on like the
    // other entry fields; in the quantity it takes the line.
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, DBEdit2, DBEdit6, DBEdit3})
        .enterFaz(DBEdit1,
                  [this] {
                      procurarPorCodigo();
                      return false;
                  })
        .enterFaz(DBEdit2,
                  [this] {
                      if (!procuraPelaDescricao())
                          return true;
                      procurarPorDescricao();
                      return false;
                  })
        .decimal(DBEdit4, u"\rInforme somente números ou a vírgula!"_s)
        .enterFaz(DBEdit4, [this] {
            conferirQuantidade();
            return false;
        });
}

bool Tf_CadReq::procuraPelaDescricao() const
{
    // A code typed but not yet looked up also turns the search off, because the text of DBEdit1 is
    // tested as well as the line's product.
    return m_nova && m_nova->cditem == 0 && DBEdit1->text().isEmpty();
}

void Tf_CadReq::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    Session &s = m_contexto.DM().Conexao();
    try {
        CodigosDasEmpresas(s, cbempcad);
        emp2->clear();
        // The item text is the only place the store's code is kept. onde and Salvar read it back
        // with CodigoDoTexto, so the text made here must stay readable by that function.
        for (const CodigoEDescricao &e : ListasDoEstoque(s).OutrasEmpresasPorCodigo(m_contexto.EmpresaAtual().CDEMP()))
            emp2->addItem(TextoDaEmpresa(e.codigo, e.descricao.trimmed()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // This runs even when the lists failed to load, so that m_nova holds a line before the user
    // starts typing.
    novaLinha();
}

OndeProcurar Tf_CadReq::onde() const
{
    // The values are positional: registering company, supplying store, only with balance, order by
    // balance. CheckBox2 therefore comes before CheckBox1. cbempcad is editable, and text that is
    // not a number becomes 0.
    return OndeProcurar{cbempcad->currentText().trimmed().toLongLong(), CodigoDoTexto(emp2->currentText()),
                        CheckBox2->isChecked(), CheckBox1->isChecked()};
}

void Tf_CadReq::novaLinha()
{
    m_nova = LinhaRequisitada{};
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit6, DBEdit3, DBEdit4})
        e->clear();
    DBTSaldo->clear();
    DBEdit1->setFocus();
}

// Both ways of finding a product end here. The previous line is replaced whole, the quantity
// starts at 1 and is selected so that typing overwrites it, and the line joins m_lista only when
// conferirQuantidade accepts it.
void Tf_CadReq::tomar(const ProdutoParaRequisitar &p, bool copiarFabricante)
{
    m_nova = LinhaRequisitada{};
    m_nova->cditem = p.cditem;
    m_nova->empitem = p.cdemp;
    m_nova->deitem = p.deitem;
    m_nova->undven = p.undven;
    m_nova->mrcitem = copiarFabricante ? p.mrcitem : QString();
    // A product without a recorded balance counts as zero, and this is the figure the quantity is
    // later checked against.
    m_nova->saldo = p.saldo.value_or(Currency());
    m_nova->qtdesol = Currency::fromInt(1);
    DBEdit1->setText(QString::number(p.cditem));
    DBEdit2->setText(m_nova->deitem);
    DBEdit6->setText(m_nova->mrcitem);
    DBEdit3->setText(m_nova->undven);
    DBEdit4->setText(u"1"_s);
    DBTSaldo->setText(texto::quantidade(m_nova->saldo, 2));
    DBEdit4->setFocus();
    DBEdit4->selectAll();
}

void Tf_CadReq::procurarPorCodigo()
{
    const QString t = DBEdit1->text().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // Up to six characters must form a positive number; anything longer goes on to the lookup as
    // it is, since it may be a barcode. So "12" and "7891234567890" are looked up, while "0" and
    // "ABC" clear the field and send the user to the description.
    if (t.isEmpty() || (t.size() <= 6 && (!ok || n <= 0))) {
        DBEdit1->clear();
        DBEdit2->setFocus();
        return;
    }
    try {
        const auto p = ProdutoPorCodigoOuBarras(m_contexto.DM().Conexao(), t, onde());
        // p is dereferenced further down on the strength of c.aceito alone, so this check has to
        // refuse a lookup that found nothing.
        const ConferenciaDoProduto c = ConferirProdutoDaLookup(p, m_lista, true);
        if (!c.aceito) {
            MensagemOK(c.mensagem);
            novaLinha();
            return;
        }
        tomar(*p, m_contexto.Direitos().possui(u"PedidodeVendasVerfabricante1"));
    } catch (const Error &e) {
        MensagemDoErro(e);
        novaLinha();
    }
}

void Tf_CadReq::procurarPorDescricao()
{
    QString t = DBEdit2->text();
    // An empty description repeats the last search.
    if (t.isEmpty())
        t = m_ultimaPesquisa;
    DBEdit2->setText(t);
    m_ultimaPesquisa = t;
    try {
        m_resultados = ProcurarParaRequisitar(m_contexto.DM().Conexao(), t, onde());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    if (m_resultados.isEmpty()) {
        MensagemOK(u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\nVerifique o Cadastro!"_s);
        novaLinha();
        return;
    }
    // Results are known to exist at this point, so row 0 can be selected. The grid must be filled
    // before that, and the flag set before the grid takes keys, because eventFilter reads it to
    // decide what Enter means.
    m_pesquisa = true;
    mostrarResultados();
    DBGrid1->setFocus();
    DBGrid1->setCurrentCell(0, 0);
}

void Tf_CadReq::tomarResultado()
{
    // Grid rows and m_resultados share the same index. The row is read first because mostrarLista
    // empties the grid and loses the current cell.
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_resultados.size())
        return;
    const ProdutoParaRequisitar p = m_resultados.at(r);
    // With the flag already off, the focus leaving the grid does not make eventFilter redraw the
    // list again.
    m_pesquisa = false;
    mostrarLista();
    // A product is identified by its code together with its registering company, so the same code
    // from another company is a different item.
    if (JaNaLista(m_lista, p.cditem, p.cdemp)) {
        MensagemOK(u"Este item já encontra-se na lista."_s);
        novaLinha();
        return;
    }
    tomar(p, true);
}

void Tf_CadReq::conferirQuantidade()
{
    // Enter in the quantity does nothing until a product has been taken.
    if (!m_nova || m_nova->cditem == 0)
        return;
    const auto n = NumeroDigitado(DBEdit4->text());
    if (!n) {
        MensagemOK(u"Informe somente números ou a vírgula!"_s);
        DBEdit4->setFocus();
        return;
    }
    // The quantity that comes back in q.qtde, not the typed one, goes on the line. A message may
    // accompany an accepted line as well as a discarded one.
    const QuantidadeDaLinha q = ConferirQuantidadeRequisitada(*n, m_nova->saldo);
    if (!q.mensagem.isEmpty())
        MensagemOK(q.mensagem);
    if (q.descartar) {
        novaLinha();
        // novaLinha leaves the focus on the code, so this move to the description has to follow
        // it.
        DBEdit2->setFocus();
        return;
    }
    m_nova->qtdesol = q.qtde;
    // A copy is appended, since novaLinha then resets m_nova for the next line.
    m_lista << *m_nova;
    mostrarLista();
    novaLinha();
}

void Tf_CadReq::mostrarLista()
{
    // Removes the search mode's background set by mostrarResultados.
    DBGrid1->setStyleSheet(QString());
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const LinhaRequisitada &l = m_lista.at(r);
        const QStringList t{QString::number(l.cditem), l.deitem, l.mrcitem, l.undven,
                            texto::quantidade(l.qtdesol, 2)};
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            if (r % 2)
                i->setBackground(QColor(0xEF, 0xEF, 0xEF));
            DBGrid1->setItem(r, c, i);
        }
    }
}

void Tf_CadReq::mostrarResultados()
{
    DBGrid1->setStyleSheet(u"QTableWidget { background-color: %1; }"_s.arg(AzulCeu.name()));
    DBGrid1->setRowCount(0);
    DBGrid1->setRowCount(int(m_resultados.size()));
    for (int r = 0; r < m_resultados.size(); ++r) {
        const ProdutoParaRequisitar &p = m_resultados.at(r);
        const Currency saldo = p.saldo.value_or(Currency());
        const QStringList t{QString::number(p.cditem), p.deitem, p.mrcitem, p.undven, texto::quantidade(saldo, 2)};
        for (int c = 0; c < t.size(); ++c) {
            auto *i = new QTableWidgetItem(t.at(c));
            // A missing balance was turned into zero above, so those products show in red too,
            // like the zero and negative ones.
            if (saldo <= Currency())
                i->setForeground(Qt::red);
            DBGrid1->setItem(r, c, i);
        }
    }
}

bool Tf_CadReq::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the grid abandons the search and brings the accepted lines back. Qt also sends
    // FocusOut when the window loses activation, so switching to another window ends the search as
    // well. The event is passed on so the grid still handles it.
    if (event->type() == QEvent::FocusOut && watched == DBGrid1 && m_pesquisa) {
        m_pesquisa = false;
        mostrarLista();
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const bool enter = ui::controles::ehEnter(k);
    // F4 only puts the focus on the save button; the save runs when that button is pressed.
    if (k->key() == Qt::Key_F4 && (watched == DBEdit1 || watched == DBEdit2 || watched == DBGrid1)) {
        Button1->setFocus();
        return true;
    }
    if (watched == DBEdit1) {
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Down) {
            // The half-entered line is dropped. novaLinha focuses the code field, so the grid must
            // take the focus afterwards.
            novaLinha();
            DBGrid1->setFocus();
            return true;
        }
    } else if (watched == DBEdit2) {
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_Right && DBEdit2->text().isEmpty()) {
            DBEdit2->setText(m_ultimaPesquisa);
            DBEdit2->selectAll();
            return true;
        }
        if (k->key() == Qt::Key_Down && procuraPelaDescricao()) {
            procurarPorDescricao();
            return true;
        }
    } else if (watched == DBGrid1) {
        // The same grid keys differ by mode: Escape cancels the search here, while over the
        // accepted lines it starts a new line.
        if (m_pesquisa) {
            if (enter || k->text() == u"1"_s || k->text() == u"2"_s) {
                tomarResultado();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                m_pesquisa = false;
                mostrarLista();
                novaLinha();
                return true;
            }
        } else {
            if (k->key() == Qt::Key_F3 || k->text() == u"+"_s || k->key() == Qt::Key_Escape) {
                novaLinha();
                return true;
            }
            if (k->key() == Qt::Key_Delete) {
                const int r = DBGrid1->currentRow();
                // currentRow is -1 when no cell is current, and Delete is then swallowed without
                // effect. Rows follow m_lista's order, so the redraw after a removal keeps the
                // indexes matched.
                if (r >= 0 && r < m_lista.size()) {
                    m_lista.removeAt(r);
                    mostrarLista();
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Tf_CadReq::Salvar()
{
    NovaRequisicao r;
    r.fornecedora = CodigoDoTexto(emp2->currentText());
    r.solicitante = m_contexto.EmpresaAtual().CDEMP();
    r.usuario = LbUser->text();
    r.observacao = Edit1->text();
    // Only accepted lines are sent; one still being typed in m_nova is not. The list is copied, so
    // after a failed save the lines remain for another try.
    r.linhas = m_lista;
    if (r.fornecedora <= 0) {
        MensagemOK(u"Escolha o Depósito / Loja que vai atender a requisição!"_s);
        return;
    }
    const bool gravada = ExecutarMostrandoErro([&] {
        const RequisicaoGravada g = GravarRequisicao(m_contexto.DM().Conexao(), r, m_contexto.Relogio());
        // Each cut made while saving is reported to the user before the window closes.
        for (const CorteNaGravacao &c : g.cortes)
            MostraMensagem(c.mensagem);
        m_numero = g.numero;
    });
    if (!gravada)
        return;
    m_lista.clear();
    close();
}

} // namespace vx::stock
