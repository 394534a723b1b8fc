/*
 * Builds the dialog that loads a member by registration number and shows the front or back of a
 * card for preview. The number is the entry point: leaving its box loads the member into m_socio,
 * and both print handlers work from that copy and do nothing while it is empty. The lookup button
 * only fills in the number, so a member found there takes the same loading path. The front print
 * also stores the validity typed in the box, while the back print reads m_socio alone. Errors
 * thrown on the way, by the database or the positions file, are caught in the handlers and shown
 * as messages.
 */
#include "registers/forms/TF_EmissaoCarteirinhas.h"

#include "core/ui/TeclasDaTela.h"

#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/Controles.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::registers {

TF_EmissaoCarteirinhas::TF_EmissaoCarteirinhas(shell::IContextoDoMenu &contexto, QWidget *dono)
    : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_EmissaoCarteirinhas"_s);
    setWindowTitle(u"Emissão de Carteirinhas"_s);
    m_teclas = new TeclasDoCadastro(this);
    auto *raiz = new QVBoxLayout(this);
    auto *grupo = new QGroupBox(u"   Dados do Sócio   "_s, this);
    auto *g = new QGridLayout(grupo);
    edMatricula = CaixaDoCadastro(grupo, "edMatricula", 20);
    btPesquisar = new QPushButton(u"..."_s, grupo);
    btPesquisar->setObjectName(u"btPesquisar"_s);
    // In a QDialog an auto-default button can be pressed by Enter typed in a line edit; this keeps
    // Enter in the number box from opening the lookup.
    btPesquisar->setAutoDefault(false);
    lbSocio = new QLabel(grupo);
    lbSocio->setObjectName(u"lbSocio"_s);
    edValidade = CaixaDoCadastro(grupo, "edValidade", 0);
    // The mask supplies the slashes, so the text of a full date such as "05/03/2025" parses
    // directly with dd/MM/yyyy when the front is printed.
    edValidade->setInputMask(u"99/99/0000;_"_s);
    g->addWidget(new QLabel(u"Matrícula"_s, grupo), 0, 0);
    g->addWidget(edMatricula, 0, 1);
    g->addWidget(btPesquisar, 0, 2);
    g->addWidget(new QLabel(u"Sócio:"_s, grupo), 1, 0);
    g->addWidget(lbSocio, 1, 1, 1, 2);
    g->addWidget(new QLabel(u"Validade:"_s, grupo), 2, 0);
    g->addWidget(edValidade, 2, 1);
    raiz->addWidget(grupo);
    ckSocio = new QCheckBox(u"Carteirinha de Sócio Efetivo"_s, this);
    ckSocio->setObjectName(u"ckSocio"_s);
    ckBenemerito = new QCheckBox(u"Carteirinha de Sócio Benemérito"_s, this);
    ckBenemerito->setObjectName(u"ckBenemerito"_s);
    ckDependente = new QCheckBox(u"Carteirinha de Dependente"_s, this);
    ckDependente->setObjectName(u"ckDependente"_s);
    for (QCheckBox *c : {ckSocio, ckBenemerito, ckDependente})
        raiz->addWidget(c);
    raiz->addWidget(new QLabel(u"Dependentes"_s, this));
    for (int i = 0; i < 4; ++i) {
        rbDependentes[i] = new QRadioButton(u"Dependente %1"_s.arg(i + 1), this);
        rbDependentes[i]->setObjectName(u"rbDependente%1"_s.arg(i + 1));
        raiz->addWidget(rbDependentes[i]);
    }
    // Radio buttons with the same parent exclude one another, so with the first one checked here
    // there is a dependant chosen from the start.
    rbDependentes[0]->setChecked(true);
    auto *barra = new QHBoxLayout;
    btFrente = BotaoDaBarra(this, barra, "btFrente", u"Imprimir Frente"_s);
    btVerso = BotaoDaBarra(this, barra, "btVerso", u"Imprimir Verso"_s);
    btFechar = BotaoDaBarra(this, barra, "btFechar", u"Fechar"_s);
    raiz->addLayout(barra);
    // Enter moves on past the lookup button, which Tab still stops at.
    ui::TeclasDaTela::de(this).enterAvanca({edMatricula}).enterPassa({btPesquisar});
    m_teclas->SoF2(edMatricula, [this] { btPesquisarClick(); });
    connect(edMatricula, &QLineEdit::editingFinished, this, &TF_EmissaoCarteirinhas::edMatriculaExit);
    // The lookup opening over the box is not leaving it.
    SairSoParaOutroControle(edMatricula);
    connect(btPesquisar, &QPushButton::clicked, this, &TF_EmissaoCarteirinhas::btPesquisarClick);
    connect(btFrente, &QPushButton::clicked, this, &TF_EmissaoCarteirinhas::btFrenteClick);
    connect(btVerso, &QPushButton::clicked, this, &TF_EmissaoCarteirinhas::btVersoClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_EmissaoCarteirinhas::~TF_EmissaoCarteirinhas()
{
    // Runs while the members still exist and before the base class deletes the child widgets.
    DesligarDoFormulario(this);
}

void TF_EmissaoCarteirinhas::btPesquisarClick()
{
    // An empty code means nothing was chosen, and the number already in the box stays.
    const QString codigo = ConsultarClienteNaTabela(m_contexto);
    if (codigo.isEmpty())
        return;
    try {
        if (const auto s = CarteirasDoSocio(m_contexto.DM().Conexao()).PeloCodigo(codigo.toInt()))
            edMatricula->setText(s->matricula);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // setText does not emit editingFinished, so the member is not loaded yet. Focus goes back to
    // the number so that leaving the box runs edMatriculaExit.
    edMatricula->setFocus();
}

void TF_EmissaoCarteirinhas::edMatriculaExit()
{
    try {
        const auto s = CarteirasDoSocio(m_contexto.DM().Conexao()).PelaMatricula(edMatricula->text());
        if (!s)
            return;
        // Replaced only after a lookup that found someone; an Error leaves the previous member and
        // the boxes untouched.
        m_socio = s;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // A member with no valid stored date is offered today's, taken from the context's clock.
    const QDate validade = m_socio->validade.isValid() ? m_socio->validade : m_contexto.Relogio().now().date();
    edValidade->setText(validade.toString(u"dd/MM/yyyy"_s));
    lbSocio->setText(m_socio->decli);
    // A blank name falls back to its numbered label, which also clears the previous member's name:
    // an empty third entry (i = 2) shows "Dependente 3".
    for (int i = 0; i < 4; ++i)
        rbDependentes[i]->setText(m_socio->dependentes[i].isEmpty() ? u"Dependente %1"_s.arg(i + 1)
                                                                    : m_socio->dependentes[i]);
    edValidade->setFocus();
}

// Reads the file again at each call, so a changed file counts from the next print. Carriage
// returns are dropped so that lines end in a line feed alone.
PosicoesDasCarteiras TF_EmissaoCarteirinhas::posicoes() const
{
    QFile f(VendrixHome::file(u"PosicaoCarteira.Txt"_s));
    if (!f.open(QIODevice::ReadOnly))
        throw Error(u"Não foi possível ler \"PosicaoCarteira.Txt\": %1"_s.arg(f.errorString()));
    return PosicoesDasCarteiras::Ler(QString::fromLatin1(f.readAll()).remove(u'\r'));
}

void TF_EmissaoCarteirinhas::visualizar(const report::Document &d)
{
    m_contexto.Dialogos().Visualizar(d, u"Carteirinha"_s);
}

void TF_EmissaoCarteirinhas::btFrenteClick()
{
    if (!m_socio)
        return;
    try {
        const QDate validade = QDate::fromString(edValidade->text(), u"dd/MM/yyyy"_s);
        // The copy in memory takes the new date only when the call reports true. This runs before
        // the card is built, so a positions file that cannot be read stops the preview but not
        // this step.
        if (CarteirasDoSocio(m_contexto.DM().Conexao())
                .GravarValidade(*m_socio, edMatricula->text(), validade, m_contexto.Relogio().now()))
            m_socio->validade = validade;
        // The card carries the validity of the box, stored or not.
        SocioDaCarteira socio = *m_socio;
        socio.validade = validade;
        // Turns the checked radio button into a zero-based index: "Dependente 3" gives 2.
        int dependente = 0;
        for (int i = 0; i < 4; ++i)
            if (rbDependentes[i]->isChecked())
                dependente = i;
        if (ckSocio->isChecked()) {
            ckBenemerito->setChecked(false);
            ckDependente->setChecked(false);
            visualizar(CarteirasDoSocio::Imprimir(socio, Carteira::Socio, LadoDaCarteira::Frente, posicoes()));
        } else if (ckDependente->isChecked()) {
            ckBenemerito->setChecked(false);
            ckDependente->setChecked(false);
            // The dependant card gets empty positions, so it does not need the positions file.
            visualizar(CarteirasDoSocio::Imprimir(socio, Carteira::Dependente, LadoDaCarteira::Frente, {}, dependente));
        } else if (ckBenemerito->isChecked()) {
            ckSocio->setChecked(false);
            ckDependente->setChecked(false);
            visualizar(CarteirasDoSocio::Imprimir(socio, Carteira::Benemerito, LadoDaCarteira::Frente, posicoes()));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Prints from m_socio as it stands: a validity typed in the box is neither stored nor passed on
// here, and no dependant index is given.
void TF_EmissaoCarteirinhas::btVersoClick()
{
    if (!m_socio)
        return;
    try {
        if (ckSocio->isChecked()) {
            ckBenemerito->setChecked(false);
            ckDependente->setChecked(false);
            visualizar(CarteirasDoSocio::Imprimir(*m_socio, Carteira::Socio, LadoDaCarteira::Verso, posicoes()));
        } else if (ckBenemerito->isChecked()) {
            ckSocio->setChecked(false);
            ckDependente->setChecked(false);
            visualizar(CarteirasDoSocio::Imprimir(*m_socio, Carteira::Benemerito, LadoDaCarteira::Verso, posicoes()));
        } else if (ckDependente->isChecked()) {
            ckSocio->setChecked(false);
            ckBenemerito->setChecked(false);
            visualizar(CarteirasDoSocio::Imprimir(*m_socio, Carteira::Dependente, LadoDaCarteira::Verso, {}));
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::registers
