/*
 * Enters and changes fiscal classifications, one record at a time. `m_estado` says what the fields
 * hold: nothing yet (Vazio), a new record being typed (Novo) or a stored one brought by the lookup
 * (Editando). Typing moves Vazio to Novo, Consultar moves to Editando, and Novo() goes back to
 * Vazio. Salvar relies on that state to decide whether to store at all and under which key, so
 * code that fills the fields must set the state too.
 */
#include "stock/forms/TF_CadClasFisc.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_CadClasFisc::TF_CadClasFisc(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_CadClasFisc"_s);
    setWindowTitle(u"::: Classificação de Produtos"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    v->addLayout(f);
    auto campo = [this](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        // textEdited comes from the user's typing and not from setText, so filling the fields in
        // `mostrar` does not start a new record. A loaded record stays Editando while it is
        // changed.
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (m_estado == Estado::Vazio)
                m_estado = Estado::Novo;
        });
        return e;
    };
    edtCODCLA = campo("edtCODCLA");
    btnF2 = new QPushButton(u"F2"_s, this);
    btnF2->setObjectName(u"btnF2"_s);
    // A lookup button, not a stop of the Enter walk through the fields.
    btnF2->setFocusPolicy(Qt::NoFocus);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edtCODCLA);
    linha->addWidget(btnF2);
    f->addRow(u"NCM"_s, linha);
    edtDECLAS = campo("edtDECLAS");
    f->addRow(QString(), edtDECLAS);
    edtREST_ICMS = campo("edtREST_ICMS");
    ui::TeclasDaTela::de(this).enterAvanca({edtCODCLA, edtDECLAS, edtREST_ICMS}).decimal(edtREST_ICMS);
    f->addRow(u"% Redução Aliq.:"_s, edtREST_ICMS);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    btNovo = new QPushButton(u"Novo"_s, this);
    btNovo->setObjectName(u"btNovo"_s);
    btSalvar = new QPushButton(u"Salvar"_s, this);
    btFechar = new QPushButton(u"Fechar"_s, this);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in a field would then
    // press one instead of moving to the next field. btnF2 is in the loop only for this, as it
    // already sits beside the code.
    for (QPushButton *b : {btnF2, btNovo, btSalvar, btFechar}) {
        b->setAutoDefault(false);
        if (b != btnF2)
            barra->addWidget(b);
    }
    v->addLayout(barra);
    connect(btnF2, &QPushButton::clicked, this, &TF_CadClasFisc::Consultar);
    connect(btNovo, &QPushButton::clicked, this, &TF_CadClasFisc::Novo);
    connect(btSalvar, &QPushButton::clicked, this, &TF_CadClasFisc::Salvar);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TF_CadClasFisc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that AberturaDaJanela does not accept as an opening leave the fields alone, so what
    // was typed is kept.
    if (!ui::AberturaDaJanela(event))
        return;
    Novo();
}

bool TF_CadClasFisc::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        // The filter is installed on all three fields, but F2 looks up only from the code.
        if (tecla == Qt::Key_F2 && watched == edtCODCLA) {
            Consultar();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the fields and the key but not `m_estado`, which the caller sets afterwards. A record with
// key 0 counts as blank, and its reduction is shown empty instead of as a zero.
void TF_CadClasFisc::mostrar(const ClassificacaoFiscal &c)
{
    m_autocod = c.autocod;
    edtCODCLA->setText(c.codcla);
    edtDECLAS->setText(c.declas);
    // Every decimal the column keeps, so that saving the record again does
    // not round a reduction such as 33,3333 away.
    edtREST_ICMS->setText(c.autocod ? SemZerosNoFim(c.restIcms.toString(4, false), u',', 2) : QString());
}

void TF_CadClasFisc::Novo()
{
    // An empty record also resets the stored key, so nothing of the previous record is left
    // behind.
    mostrar({});
    m_estado = Estado::Vazio;
    edtCODCLA->setFocus();
}

void TF_CadClasFisc::Consultar()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"codcla"_s, u"declas"_s};
    p.titulos = {u"NCM"_s, u"Descrição"_s};
    p.tabela = u"t_clasfis"_s;
    // The lookup shows the code and the description but returns the record's key, by which the
    // whole record is then loaded.
    p.campoRetorno = u"autocod"_s;
    try {
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        if (r.escolhido()) {
            // If the lookup is cancelled or the record is no longer found, the fields and the
            // state stay as they were.
            if (const auto c = CarregarClassificacaoFiscal(m_contexto.DM().Conexao(), r.valor.toInt())) {
                mostrar(*c);
                m_estado = Estado::Editando;
            }
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    edtCODCLA->setFocus();
}

void TF_CadClasFisc::Salvar()
{
    // Nothing was typed or loaded, so there is nothing to store and no message is given.
    if (m_estado == Estado::Vazio)
        return;
    ClassificacaoFiscal c;
    // A new record goes with key 0; a loaded one keeps the key it was read with, even if its code
    // was changed on screen.
    c.autocod = m_estado == Estado::Editando ? m_autocod : 0;
    c.codcla = edtCODCLA->text();
    c.declas = edtDECLAS->text();
    // A blank reduction is none; one that is not a number is refused, so that
    // it is never stored as 0 in its place.
    const QString reducao = edtREST_ICMS->text().trimmed();
    const std::optional<Currency> lida = reducao.isEmpty() ? Currency() : Currency::parse(reducao);
    if (!lida) {
        MensagemOK(u"\"%1\" não é um número válido para o % de redução da alíquota."_s.arg(reducao));
        edtREST_ICMS->setFocus();
        return;
    }
    c.restIcms = *lida;
    try {
        SalvarClassificacaoFiscal(m_contexto.DM().Conexao(), c);
    } catch (const Error &e) {
        // The record stays on screen as typed.
        MensagemDoErro(e);
        return;
    }
    // Reached only after a successful save; the form is then ready for the next record.
    Novo();
}

} // namespace vx::stock
