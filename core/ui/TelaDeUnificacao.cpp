/*
 * Fills two combo boxes from one list of entries and, after a confirmation, hands the two chosen
 * codes to a merge function. The work itself is injected: m_listar reads, m_unificar writes, and
 * both get the connection that m_ambiente returns at that moment. Showing the window triggers the
 * first reading, and a finished merge triggers the next, which also clears both choices. Failures
 * of type Error end in a message box and leave the window open.
 */
#include "core/ui/TelaDeUnificacao.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::ui {

namespace {

// Buttons in a QDialog are auto-default unless told otherwise, and Enter in a combo box would then
// press one; here a merge takes a deliberate click.
QPushButton *botao(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TelaDeUnificacao::TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota,
                                   Listar listar, Unificar unificar, QWidget *parent)
    : TelaDeUnificacao(std::move(ambiente), nome, titulo, nota, std::move(listar), std::move(unificar), parent,
                       Variante())
{
}

TelaDeUnificacao::TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota,
                                   Listar listar, Unificar unificar, QWidget *parent, Variante variante)
    : QDialog(parent), m_ambiente(std::move(ambiente)), m_listar(std::move(listar)), m_unificar(std::move(unificar)),
      m_variante(std::move(variante))
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    orig = new QComboBox(this);
    orig->setObjectName(u"orig"_s);
    dest = new QComboBox(this);
    dest->setObjectName(u"dest"_s);
    BitBtn1 = botao(this, m_variante.concluir, u"Concluir"_s);
    BitBtn2 = botao(this, m_variante.fechar, u"Fechar"_s);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Origem"_s, this), 0, 0);
    g->addWidget(orig, 0, 1);
    g->addWidget(new QLabel(u"Destino"_s, this), 1, 0);
    g->addWidget(dest, 1, 1);
    auto *aviso = new QLabel(nota, this);
    aviso->setWordWrap(true);
    // The stretch goes in first and keeps the buttons at the right; a subclass that wants
    // something at the left must insert it before the stretch, at index 0.
    m_barra = new QHBoxLayout;
    m_barra->addStretch();
    m_barra->addWidget(BitBtn1);
    m_barra->addWidget(BitBtn2);
    m_corpo = new QVBoxLayout;
    auto *v = new QVBoxLayout(this);
    // A box layout stacks items in the order they are added, so the note's place is decided by
    // adding it either before or after the grid.
    if (m_variante.notaNoTopo)
        v->addWidget(aviso);
    v->addLayout(g);
    if (!m_variante.notaNoTopo)
        v->addWidget(aviso);
    v->addLayout(m_corpo, 1);
    v->addLayout(m_barra);
    connect(BitBtn1, &QPushButton::clicked, this, &TelaDeUnificacao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Listing waits for the show because listar is virtual: called from the constructor, it would not
// reach a subclass's override.
void TelaDeUnificacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e))
        return;
    listar();
}

void TelaDeUnificacao::listar()
{
    orig->clear();
    dest->clear();
    try {
        for (const orm::RegistroUnificavel &r : m_listar(m_ambiente.conexao())) {
            orig->addItem(r.texto, r.codigo);
            dest->addItem(r.texto, r.codigo);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // A combo box selects its first item by itself when filled, so the choice is cleared here. It
    // runs after a failed reading too, when the lists may hold only some entries.
    orig->setCurrentIndex(-1);
    dest->setCurrentIndex(-1);
}

// Checks run from the most specific message to the silent return, and nothing is written before
// the question is answered with 1.
void TelaDeUnificacao::BitBtn1Click()
{
    const bool semOrigem = orig->currentIndex() < 0, semDestino = dest->currentIndex() < 0;
    if ((semOrigem || semDestino) && !m_variante.semEscolha.isEmpty()) {
        MensagemOK(m_variante.semEscolha);
        return;
    }
    // With codes 5 and 8 both reading "ANA", this is false by default and true under
    // textoIgualEhOMesmo. It counts only when both sides are chosen, since two blank sides also
    // compare equal.
    const bool mesmo = orig->currentData() == dest->currentData() ||
                       (m_variante.textoIgualEhOMesmo && orig->currentText() == dest->currentText());
    if ((semOrigem && semDestino) || (!semOrigem && !semDestino && mesmo)) {
        MensagemOK(m_variante.mesmoDestino);
        return;
    }
    if (semOrigem || semDestino)
        return;
    if (MensagemSimNao(u"Deseja Continuar?"_s) != 1)
        return;
    {
        // The processing window goes away on a failure too.
        struct Processamento
        {
            const Ambiente &a;
            explicit Processamento(const Ambiente &amb) : a(amb)
            {
                if (a.mostrarProcessamento)
                    a.mostrarProcessamento(u"\nProcessando, aguarde..."_s);
            }
            ~Processamento()
            {
                if (a.ocultarProcessamento)
                    a.ocultarProcessamento();
            }
        };
        // The guard lives inside the try, so unwinding hides the processing window before the
        // handler opens the error box. After a failure the choices stay as they were, ready for
        // another attempt.
        try {
            Processamento janela(m_ambiente);
            m_unificar(m_ambiente.conexao(), orig->currentData().toInt(), dest->currentData().toInt(),
                       m_ambiente.agora());
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
    }
    MensagemOK(u"Processo Concluído!"_s);
    listar();
}

} // namespace vx::ui
