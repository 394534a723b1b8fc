/*
 * Lets the user filter entry invoices and then hand one over or look at its items. Pesquisar turns
 * the filter fields into m_lista and draws one grid row per element in the same order, and
 * Escolher and Itens use the current row as an index into that list. Escolher delivers to
 * m_transferencia when it is set, and otherwise to the price window held in the "formacao"
 * property. Tf_ItensNFC receives its invoice through dynamic properties, which must be set before
 * it is shown because its showEvent reads them.
 */
#include "stock/forms/Tf_NotaForm.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

IDestinoDaNotaDeEntrada::~IDestinoDaNotaDeEntrada() = default;

Tf_NotaForm::Tf_NotaForm(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_NotaForm"_s);
    setWindowTitle(u"Notas de Entrada"_s);
    auto *v = new QVBoxLayout(this);
    auto *f = new QHBoxLayout;
    // The pointer is taken by reference so that the new field lands in the member itself. By
    // value, the members used later by Pesquisar would stay unset.
    const auto campo = [this, f](QLineEdit *&e, const char *nome, const QString &rotulo, bool data) {
        e = CampoDoFiltro(this, f, nome, rotulo, data, this);
    };
    campo(Edit1, "Edit1", u"Fornecedor"_s, false);
    btFornecedor = BotaoNaBarra(this, f, "btFornecedor", u"F2"_s);
    campo(ini, "ini", u"Chegada de"_s, true);
    campo(fin, "fin", u"à"_s, true);
    campo(nf, "nf", u"NF"_s, false);
    campo(ed_Conhec, "ed_Conhec", u"Conhecimento"_s, false);
    f->addWidget(new QLabel(u"ST"_s, this));
    st = new QComboBox(this);
    st->setObjectName(u"st"_s);
    // The first entry is three blanks, which Pesquisar trims to an empty text before it goes into
    // the filter.
    st->addItems({u"   "_s, u"NF"_s, u"PR"_s});
    f->addWidget(st);
    BtOK = new QPushButton(u"OK"_s, this);
    BtOK->setObjectName(u"BtOK"_s);
    BtOK->setAutoDefault(false);
    f->addWidget(BtOK);
    v->addLayout(f);
    auto *o = new QHBoxLayout;
    o->addWidget(new QLabel(u"Ordem"_s, this));
    rbEmissao = new QRadioButton(u"Emissão"_s, this);
    rbCliente = new QRadioButton(u"Cliente"_s, this);
    rbNota = new QRadioButton(u"Nota"_s, this);
    // The three buttons share the dialog as parent, which makes them exclude one another. Emissão
    // is also the order Pesquisar falls back to when neither of the other two is checked.
    rbEmissao->setChecked(true);
    for (QRadioButton *r : {rbEmissao, rbCliente, rbNota})
        o->addWidget(r);
    chkFormado = new QCheckBox(u"Já Formado Preço"_s, this);
    chkFormado->setObjectName(u"chkFormado"_s);
    o->addWidget(chkFormado);
    auto *jaFormada = new QLabel(u"Já Formada"_s, this);
    jaFormada->setStyleSheet(u"color: navy"_s);
    o->addWidget(jaFormada);
    o->addWidget(new QLabel(u"Não Formada"_s, this));
    o->addStretch();
    btItens = new QPushButton(u"Itens"_s, this);
    btItens->setObjectName(u"btItens"_s);
    btItens->setToolTip(u"Ver itens da nota"_s);
    btItens->setAutoDefault(false);
    o->addWidget(btItens);
    v->addLayout(o);
    grade = GradeDoEstoque(this, "grade",
                           {u"Pedido"_s, u"Nota"_s, u"Entrada"_s, u"Fornecedor"_s, u"Total"_s, u"Chegada"_s,
                            u"Conhecimento"_s, u"Obs"_s, u"Usuário"_s, u"ST"_s, u"Dep"_s},
                           3);
    grade->installEventFilter(this);
    v->addWidget(grade, 1);
    // The F2 button is the mouse's way to the lookup that F2 opens from
    // the field; Enter goes from the code to the next field.
    btFornecedor->setFocusPolicy(Qt::NoFocus);
    ui::TeclasDaTela::de(this)
        .enterAvanca({Edit1, ini, fin, nf, ed_Conhec, st, btItens})
        .enterFaz(grade, [this] {
            Escolher();
            return false;
        });
    connect(BtOK, &QPushButton::clicked, this, [this] { Pesquisar(); });
    // Changing this box searches at once, while changes to the other filters wait for OK.
    connect(chkFormado, &QCheckBox::toggled, this, [this] { Pesquisar(); });
    connect(btItens, &QPushButton::clicked, this, [this] { Itens(); });
    connect(btFornecedor, &QPushButton::clicked, this, [this] { ProcurarFornecedor(); });
    FundoDoTema(this, m_contexto);
    AplicaEstiloNasGrades(this);
}

// Both the button and F2 in the field, through eventFilter, end here, so the lookup is described
// in one place. Edit1 is passed as the field that goes with the choice.
void Tf_NotaForm::ProcurarFornecedor()
{
    shell::PedidoDeConsulta p;
    p.tabela = u"t_for"_s;
    p.campos = {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s};
    p.titulos = {u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s};
    p.campoRetorno = u"cdfor"_s;
    EscolherNaConsulta(m_contexto, p, Edit1);
}

void Tf_NotaForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    // Each opening sets the arrival range back to today, taken from the context's clock. No search
    // starts here, so the grid waits for OK or for a change of chkFormado.
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    ini->setText(hoje);
    fin->setText(hoje);
}

// Runs the search and redraws the grid. The grid's rows must stay in the order of m_lista, because
// the other methods find the chosen invoice by its row number alone.
void Tf_NotaForm::Pesquisar()
{
    FiltroDoSeletorDeNotas f;
    f.empresa = m_contexto.EmpresaAtual().CDEMP();
    f.jaFormado = chkFormado->isChecked();
    f.fornecedor = Edit1->text();
    f.conhecimento = ed_Conhec->text();
    f.nf = nf->text();
    f.st = st->currentText().trimmed();
    f.ordem = rbCliente->isChecked() ? FiltroDoSeletorDeNotas::Ordem::Cliente
              : rbNota->isChecked()  ? FiltroDoSeletorDeNotas::Ordem::Nota
                                     : FiltroDoSeletorDeNotas::Ordem::Emissao;
    // Reading the two dates is inside the try together with the query, so an Error from either
    // ends in the same way: the old result is dropped and the grid is emptied, instead of showing
    // rows that do not match the filter.
    try {
        f.de = DataDaCaixa(ini, u"Chegada de"_s);
        f.ate = DataDaCaixa(fin, u"à"_s);
        m_lista = ListarNotasDoSeletor(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        m_lista.clear();
        MensagemDoErro(e);
    }
    grade->setRowCount(int(m_lista.size()));
    for (int r = 0; r < m_lista.size(); ++r) {
        const NotaDoSeletor &n = m_lista.at(r);
        // A purchase order number of zero or less is shown as an empty cell: 152 appears as "152",
        // and 0 as nothing.
        const QStringList c{n.pedcmp > 0 ? QString::number(n.pedcmp) : QString(),
                            n.nrnfc,
                            n.dtsta.toString(u"dd/MM/yyyy"_s),
                            n.defor,
                            n.totnf.toString(2),
                            n.dtche.toString(u"dd/MM/yyyy"_s),
                            n.confre,
                            n.obscmp,
                            n.ususta,
                            n.stareq,
                            QString::number(n.empent)};
        for (int k = 0; k < c.size(); ++k) {
            auto *item = new QTableWidgetItem(c.at(k));
            // Notes whose prices were formed are drawn navy.
            item->setForeground(n.jaform == u"S" ? QColor(0x00, 0x00, 0x80) : QColor(Qt::black));
            grade->setItem(r, k, item);
        }
    }
    // Selecting the first row lets Enter or Itens act at once. With no result there is nothing to
    // select, and both methods return on the row test.
    if (!m_lista.isEmpty())
        grade->setCurrentCell(0, 1);
}

// Hands the current invoice to whoever opened the window. A transfer target takes precedence over
// the price window, and the dialog closes just after a delivery; a failed query or a missing
// target leaves it open for another try.
void Tf_NotaForm::Escolher()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    if (m_transferencia) {
        QList<ProdutoDaNotaParaTransferir> produtos;
        // The products are fetched before the target is called, so a failure here leaves the
        // target untouched.
        try {
            produtos = ProdutosDaNotaParaTransferir(m_contexto.DM().Conexao(), m_lista.at(r).nrreq,
                                                    m_lista.at(r).emprec);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        m_transferencia->ReceberDaNota(produtos);
        accept();
        return;
    }
    // The property holds a plain QObject pointer. If it was not set, or the object is of another
    // class, qobject_cast gives null and the message below is shown.
    auto *formacao = qobject_cast<TForm_FormaPreco *>(property("formacao").value<QObject *>());
    if (!formacao) {
        MensagemOK(u"Abra as Notas de Entrada pela Formação de Preços para levar os itens da nota."_s);
        return;
    }
    formacao->PreencherComNota(m_lista.at(r).codfor, m_lista.at(r).nrnfc);
    accept();
}

void Tf_NotaForm::Itens()
{
    const int r = grade->currentRow();
    if (r < 0 || r >= m_lista.size())
        return;
    const NotaDoSeletor &n = m_lista.at(r);
    Tf_ItensNFC d(m_contexto, this);
    // The property names are a contract with Tf_ItensNFC::showEvent, which reads "cod", "emprec",
    // "nota" and "lbtotal" by the same text. A misspelt name would not fail to compile; it would
    // arrive as an empty value or 0.
    d.setProperty("cod", n.nrreq);
    d.setProperty("emprec", n.emprec);
    d.setProperty("nota", n.nrnfc + u" - "_s + n.defor);
    d.setProperty("lbtotal", u"R$ "_s + n.totpro.toString(2));
    d.exec();
}

bool Tf_NotaForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // F2 counts just while the supplier field has it, and returning true keeps the field from
        // handling the key as well.
        if (k->key() == Qt::Key_F2 && watched == Edit1) {
            ProcurarFornecedor();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

Tf_ItensNFC::Tf_ItensNFC(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ItensNFC"_s);
    setWindowTitle(u"Itens da Nota Fiscal de Entrada"_s);
    // The flag is set before the window is first shown, because changing window flags on a visible
    // widget hides it.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto *v = new QVBoxLayout(this);
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(u"Nota Nº"_s, this));
    nota = new QLabel(this);
    nota->setObjectName(u"nota"_s);
    h->addWidget(nota, 1);
    v->addLayout(h);
    DBGrid3 = GradeDoEstoque(this, "DBGrid3",
                             {u"Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Qtde"_s, u"Valor Compra"_s,
                              u"Total"_s},
                             1);
    v->addWidget(DBGrid3, 1);
    QFrame *rodape = ui::controles::faixa(this, "Panel1", m_contexto.EstiloAtual().SecondaryColor);
    auto *b = new QHBoxLayout(rodape);
    b->addWidget(new QLabel(u"Valor total da Nota:"_s, rodape));
    lbtotal = new QLabel(rodape);
    lbtotal->setObjectName(u"lbtotal"_s);
    b->addWidget(lbtotal);
    b->addStretch();
    btSair = new QPushButton(u"&Sair"_s, rodape);
    btSair->setObjectName(u"btSair"_s);
    b->addWidget(btSair);
    v->addWidget(rodape);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    FundoDoTema(this, m_contexto);
    AplicaEstiloNasGrades(this);
}

// Loads the invoice at the opening rather than in the constructor, since the properties that
// identify it are set between the two.
void Tf_ItensNFC::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    nota->setText(property("nota").toString());
    lbtotal->setText(property("lbtotal").toString());
    // Declared outside the try so that a failed query leaves it empty: the message is shown and
    // the window still opens, with its heading and total but no rows.
    QList<ItemDaNotaDeEntrada> itens;
    try {
        itens = ItensDaNotaDeEntrada(m_contexto.DM().Conexao(), property("cod").toInt(), property("emprec").toInt());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    DBGrid3->setRowCount(int(itens.size()));
    for (int r = 0; r < itens.size(); ++r) {
        const ItemDaNotaDeEntrada &i = itens.at(r);
        const QStringList c{QString::number(i.cditem), i.deitem, i.undven, i.mrcitem, texto::quantidade(i.qtsol, 2),
                            i.valcmp.toString(2), i.total().toString(2)};
        for (int k = 0; k < c.size(); ++k)
            DBGrid3->setItem(r, k, new QTableWidgetItem(c.at(k)));
    }
}

} // namespace vx::stock
