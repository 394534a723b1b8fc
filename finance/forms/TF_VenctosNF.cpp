/*
 * Lets the user review the due dates of an invoice's titles and confirm them. The title keys
 * arrive through setTitulos, setChaves or MostrarTitulos and have to be there before the window
 * opens, because showEvent then runs FormShow, which loads m_titulos from them and fills the grid.
 * Grid row r and m_titulos[r] are the same title, and BitBtn2Click relies on that when it reads
 * the dates back. m_passou turns true only after ConfirmarVencimentos has returned without an
 * Error.
 */
#include "finance/forms/TF_VenctosNF.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {
// Same order as the headings given to Grade in the constructor: ColTitulo is 0 and ColValor is 3.
enum Coluna { ColTitulo, ColParc, ColVencto, ColValor };
}

TF_VenctosNF::TF_VenctosNF(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_contexto(contexto)
{
    setObjectName(u"TF_VenctosNF"_s);
    setWindowTitle(u"Vencimentos da Nota Fiscal"_s);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Vlr. Nota"_s, this));
    lbnota = new QLabel(this);
    lbnota->setObjectName(u"lbnota"_s);
    topo->addWidget(lbnota);
    topo->addWidget(new QLabel(u"Vlr. Títulos"_s, this));
    lbtitulo = new QLabel(this);
    lbtitulo->setObjectName(u"lbtitulo"_s);
    topo->addWidget(lbtitulo);
    DBGrid1 = Grade(this, "DBGrid1", {u"Título"_s, u"Parc"_s, u"Vencto"_s, u"Valor"_s});
    // The filter sees keys sent to the grid itself; while a cell is being edited, Delete goes to
    // the editor and removes characters as usual.
    DBGrid1->installEventFilter(this);
    BitBtn2 = Botao(this, "BitBtn2", u"Confirmar Vencimentos"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Cancelar emissão da NF-e"_s);
    BitBtn1->setVisible(false);
    auto *baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(BitBtn1);
    baixo->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);
    l->addLayout(baixo);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_VenctosNF::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_VenctosNF::BitBtn1Click);
    // A due date changed after a confirmation makes that confirmation void.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        if (i->column() == ColVencto)
            m_passou = false;
    });
    AplicaEstiloNasGrades(this);
}

QVariantList TF_VenctosNF::titulos() const
{
    QVariantList out;
    for (const ChaveDoTitulo &c : m_chaves)
        out << QVariantMap{{u"autocod"_s, c.autocod}, {u"codemp"_s, c.codemp}};
    return out;
}

// Takes the map shape titulos() returns. A missing or non-numeric "autocod" or "codemp" becomes 0,
// as toInt gives.
void TF_VenctosNF::setTitulos(const QVariantList &titulos)
{
    QList<ChaveDoTitulo> chaves;
    for (const QVariant &v : titulos) {
        const QVariantMap m = v.toMap();
        chaves << ChaveDoTitulo{m.value(u"autocod"_s).toInt(), m.value(u"codemp"_s).toInt()};
    }
    setChaves(chaves);
}

// Only stores the keys; the grid follows the next time FormShow runs.
void TF_VenctosNF::setChaves(const QList<ChaveDoTitulo> &chaves)
{
    m_chaves = chaves;
}

// Prepares the window without showing it. After an Error the keys are still replaced, so those of
// an invoice set earlier do not stay behind.
void TF_VenctosNF::MostrarTitulos(const shell::TitulosDaNotaGravada &nota)
{
    QList<ChaveDoTitulo> chaves;
    try {
        QSqlQuery q = m_contexto.DM().Conexao().exec(
            u"SELECT AUTOCOD, CODEMP FROM T_REC WHERE CODNF = ? AND SERIENF = ? ORDER BY VENTIT, AUTOCOD"_s,
            {nota.codnf, nota.serie.trimmed()});
        while (q.next())
            chaves << ChaveDoTitulo{q.value(0).toInt(), q.value(1).toInt()};
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    setChaves(chaves);
    setValorDaNota(nota.total.toString(2));
}

QString TF_VenctosNF::valorDaNota() const
{
    return lbnota->text();
}

// Kept as display text: it is neither parsed here nor compared with the sum in lbtitulo.
void TF_VenctosNF::setValorDaNota(const QString &texto)
{
    lbnota->setText(texto);
}

void TF_VenctosNF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A show that is no real opening, such as coming back from minimized, must not reload the grid
    // over dates already typed.
    if (!ui::AberturaDaJanela(e))
        return;
    FormShow();
}

void TF_VenctosNF::FormShow()
{
    // A window opened a second time must not report the confirmation of the first.
    m_passou = false;
    try {
        m_titulos = TitulosDaNota(m_contexto.DM().Conexao(), m_chaves);
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_titulos.clear();
    }
    // Filling cells emits itemChanged, which the constructor's handler takes for an edit. The
    // blocker lasts to the end of the function.
    QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(m_titulos.size()));
    for (int r = 0; r < m_titulos.size(); ++r) {
        const VencimentoDaNota &t = m_titulos[r];
        DBGrid1->setItem(r, ColTitulo, Celula(QString::number(t.nrtit)));
        auto *parc = Celula(QString::number(t.seqtit));
        parc->setTextAlignment(Qt::AlignCenter);
        DBGrid1->setItem(r, ColParc, parc);
        DBGrid1->setItem(r, ColVencto, Celula(t.ventit.toString(u"dd/MM/yyyy"_s), true));
        DBGrid1->setItem(r, ColValor, Celula(t.valtit.toString(2)));
    }
    somar();
    if (!m_titulos.isEmpty()) {
        DBGrid1->setCurrentCell(0, ColVencto);
        DBGrid1->setFocus();
    }
}

// Adds the loaded values, not the cell texts: titles of 100 and 50.5 show 150.5.
void TF_VenctosNF::somar()
{
    Currency soma;
    for (const VencimentoDaNota &t : m_titulos)
        soma += t.valtit;
    lbtitulo->setText(soma.toString(2));
}

bool TF_VenctosNF::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The key is consumed after the message, so no row or cell is touched.
        if (tecla == Qt::Key_Delete) {
            MensagemOK(u"Você não pode excluir titulos por aqui, Por favor peça à gerencia que desbloqueie  este "
                       "pedido mudando a forma de pagamento  para o número de parcelas desejado!"_s);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TF_VenctosNF::BitBtn2Click()
{
    if (m_titulos.isEmpty()) {
        m_passou = false;
        reject();
        return;
    }
    // A date still being typed counts: moving off the cell commits it.
    DBGrid1->setCurrentItem(nullptr);
    // The dates go into a copy, so that a bad date in the third row does not leave the first two
    // changed in m_titulos.
    QList<VencimentoDaNota> novos = m_titulos;
    try {
        for (int r = 0; r < novos.size(); ++r) {
            // The label tells the user which row is meant: title 120, installment 2 gives "Vencto
            // da parcela 120/2".
            const auto d = LerData(DBGrid1->item(r, ColVencto)->text(),
                                   u"Vencto da parcela %1/%2"_s.arg(novos[r].nrtit).arg(novos[r].seqtit));
            novos[r].ventit = d.value_or(QDate());
        }
        ConfirmarVencimentos(m_contexto.DM().Conexao(), novos);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    m_titulos = novos;
    // Set before accept(), which emits the dialog's signals: a slot reading "passou" there already
    // sees the result.
    m_passou = true;
    accept();
}

void TF_VenctosNF::BitBtn1Click()
{
    m_passou = false;
    reject();
}

} // namespace vx::finance::forms
