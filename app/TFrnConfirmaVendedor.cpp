/*
 * Asks for a code and password before letting someone through, as a salesperson or as another
 * user. The code is looked up when Edit1 is left, on Enter, and again on confirming; m_regras
 * remembers who was found and checks the password. lbnome doubles as state, since an empty name
 * stops the confirmation. With Tag equal to 1 only salespeople are accepted and the name goes to
 * AoConfirmarVendedor; otherwise the agenda is opened. passou tells the caller whether access was
 * confirmed, and Tag and the callbacks have to be set before execute().
 */
#include "app/TFrnConfirmaVendedor.h"

#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/shell/RegistroDeTelas.h"
#include "app/TListaDeBusca.h"
#include "core/entities/TT_VENDE.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vx::app {

TFrnConfirmaVendedor::TFrnConfirmaVendedor(Session &conexao, ControleDeTentativas &tentativas, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_conexao(conexao)
    , m_regras(conexao, tentativas)
{
    setObjectName(QStringLiteral("FrnConfirmaVendedor"));
    setWindowTitle(QStringLiteral("Confirme seu acesso"));
    const TStyles &tema = TStyles::atual();
    // The selectors match object names, so they depend on the names given to the dialog and to
    // lbTitulo. The second colour fills both places marked %2: the border and the title's
    // background.
    setStyleSheet(QStringLiteral("#FrnConfirmaVendedor { background: %1; border: 2px solid %2; }"
                                 "#lbTitulo { background: %2; color: white; padding: 8px; font-weight: bold; }")
                      .arg(tema.BackgroundColor.name(), tema.SecondaryColor.name()));

    lbTitulo = new QLabel(QStringLiteral("INFORME O SEU CÓDIGO DE ACESSO"), this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setAlignment(Qt::AlignCenter);
    rbVendedor = new QRadioButton(QStringLiteral("Sou Vendedor"), this);
    rbVendedor->setObjectName(QStringLiteral("rbVendedor"));
    rbVendedor->setChecked(true);
    rbNaoVendedor = new QRadioButton(QStringLiteral("Não sou Vendedor"), this);
    rbNaoVendedor->setObjectName(QStringLiteral("rbNaoVendedor"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Pasted text obeys the same rule as typed text.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit1));
    btnBusca = new QPushButton(QStringLiteral("F2"), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    // With autoDefault off here and on the other two buttons, none becomes the dialog's default,
    // so Enter in a field is not turned into a click.
    btnBusca->setAutoDefault(false);
    // Clicking the button leaves the focus in Edit1, so the search opens without first triggering
    // the lookup tied to leaving that field.
    btnBusca->setFocusPolicy(Qt::NoFocus);
    lbnome = new QLabel(this);
    lbnome->setObjectName(QStringLiteral("lbnome"));
    lbnome->setMinimumWidth(200);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
    btnConfirmar->setAutoDefault(false);
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setToolTip(QStringLiteral("Sair"));
    btnSair->setAutoDefault(false);

    auto *radios = new QHBoxLayout;
    radios->addWidget(rbVendedor);
    radios->addWidget(rbNaoVendedor);
    auto *grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Código:"), this), 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(btnBusca, 0, 2);
    grade->addWidget(lbnome, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Senha:"), this), 1, 0);
    grade->addWidget(Edit2, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirmar);
    botoes->addWidget(btnSair);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lbTitulo);
    lay->addLayout(radios);
    lay->addLayout(grade);
    lay->addLayout(botoes);

    connect(rbVendedor, &QRadioButton::clicked, Edit1, qOverload<>(&QWidget::setFocus));
    connect(rbNaoVendedor, &QRadioButton::clicked, Edit1, qOverload<>(&QWidget::setFocus));
    connect(btnBusca, &QPushButton::clicked, this, &TFrnConfirmaVendedor::BuscarCodigo);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFrnConfirmaVendedor::btnConfirmarClick);
    // close() on a visible QDialog ends in reject(), so this button and Esc both pass through the
    // override that resets passou.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::close);
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    // Enter looks the code up before it moves on (leaving the box does too).
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2}).enterFaz(Edit1, [this] {
        Edit1Exit();
        return true;
    });
}

TFrnConfirmaVendedor::~TFrnConfirmaVendedor() = default;

// The result of exec() is not looked at: passou carries the outcome. The record held by m_regras
// is handed over, and the caller owns what it receives.
std::unique_ptr<TT_VENDE> TFrnConfirmaVendedor::execute()
{
    exec();
    return m_regras.retirarVendedor();
}

// The state is reset and the window placed only when ui::AberturaDaJanela() accepts the event;
// other show events leave a code already looked up alone.
void TFrnConfirmaVendedor::showEvent(QShowEvent *event)
{
    if (!ui::AberturaDaJanela(event)) {
        QDialog::showEvent(event);
        return;
    }
    rbNaoVendedor->setVisible(Tag != 1);
    if (Tag == 1)
        rbVendedor->setChecked(true);
    m_regras.Limpar();
    // Centres the dialog on its owner's window: with the owner's centre at (960, 540) and a 400 by
    // 200 dialog, whose own centre is (199, 99), the corner goes to (761, 441). It is done before
    // QDialog::showEvent(), which picks a position itself for a dialog not yet moved.
    if (QWidget *dono = parentWidget() ? parentWidget()->window() : nullptr)
        move(dono->geometry().center() - rect().center());
    QDialog::showEvent(event);
    Edit1->setFocus();
}

shell::ConfirmacaoDeAcesso::Quem TFrnConfirmaVendedor::quem() const
{
    return rbVendedor->isChecked() ? shell::ConfirmacaoDeAcesso::Quem::Vendedor : shell::ConfirmacaoDeAcesso::Quem::Usuario;
}

bool TFrnConfirmaVendedor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        switch (k->key()) {
        case Qt::Key_F2:
            BuscarCodigo();
            return true;
        case Qt::Key_Escape:
        case Qt::Key_Backspace:
            return QDialog::eventFilter(watched, event);
        default:
            break;
        }
        // Refuses a printable character that is not a digit before the field sees it. Enter, Tab
        // and Ctrl combinations carry a control character or no text, so they go through.
        const QString texto = k->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit()) {
            MostraMensagem(QStringLiteral("\rInforme somente números!"));
            return true;
        }
    } else if (watched == Edit1 && event->type() == QEvent::FocusOut) {
        Edit1Exit();
    } else if (watched == Edit2 && event->type() == QEvent::FocusOut) {
        // Only a forward Tab is led to "Confirmar"; Shift+Tab and the mouse keep the target they
        // chose.
        auto *f = static_cast<QFocusEvent *>(event);
        if (f->reason() == Qt::TabFocusReason)
            btnConfirmar->setFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void TFrnConfirmaVendedor::BuscarCodigo()
{
    const shell::ConfirmacaoDeAcesso::Busca b = shell::ConfirmacaoDeAcesso::BuscaDe(quem());
    try {
        TListaDeBusca lista(m_conexao, b.sql, b.titulos, b.colunaDoRetorno, this);
        const QString codigo = lista.execute();
        // An empty result leaves the typed code in place. Setting the text does not look it up:
        // that waits for Enter, for leaving the field or for confirming.
        if (!codigo.isEmpty())
            Edit1->setText(codigo);
    } catch (const Error &e) {
        MensagemOK(e.message());
    }
    Edit1->setFocus();
}

void TFrnConfirmaVendedor::Edit1Exit()
{
    localizar(true);
}

// Finds the name for the code, and skips the work when the same code was already found for the
// same kind of person; switching the radio button therefore causes a new lookup. limparSenha is
// true when the field is left, which drops the password and moves on to it, and false when
// confirming, which keeps the password just typed.
void TFrnConfirmaVendedor::localizar(bool limparSenha)
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty() || m_regras.localizou(quem(), codigo))
        return;
    // Cleared before the lookup, so a failure leaves the name empty and btnConfirmarClick() stops
    // there.
    lbnome->clear();
    if (limparSenha)
        Edit2->clear();
    try {
        m_regras.Localizar(quem(), codigo);
    } catch (const Error &e) {
        // Looked up again when the field is left next time.
        m_regras.Limpar();
        MensagemOK(e.message());
        return;
    }
    lbnome->setText(m_regras.nome());
    tipoven = m_regras.tipoven();
    if (limparSenha)
        Edit2->setFocus();
}

void TFrnConfirmaVendedor::btnConfirmarClick()
{
    passou = false;
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty()) {
        MostraMensagem(Tag == 1 ? QStringLiteral("Informe o seu Código de Vendedor!")
                                : QStringLiteral("Informe o seu Código de Acesso!"));
        Edit1->setFocus();
        return;
    }
    // The code may have changed without the field being left.
    localizar(false);
    if (lbnome->text().trimmed().isEmpty())
        return;
    bool confere = false;
    try {
        // A refusal by exception shows its own message, while a plain false means the password did
        // not match. Both keep the dialog open with the focus on the password.
        confere = m_regras.Conferir(Edit2->text().trimmed());
    } catch (const Error &e) {
        MostraMensagem(e.message());
        Edit2->setFocus();
        return;
    }
    if (!confere) {
        MostraMensagem(QStringLiteral("Senha não confere!"));
        Edit2->setFocus();
        return;
    }
    passou = true;
    if (Tag == 1) {
        if (AoConfirmarVendedor)
            AoConfirmarVendedor(lbnome->text().trimmed());
    } else {
        abrirAgenda();
    }
    accept();
}

void TFrnConfirmaVendedor::abrirAgenda()
{
    // Without a factory, or when it returns null, a message is shown and btnConfirmarClick() still
    // accepts the dialog, as the access itself was confirmed.
    QWidget *agenda = CriarAgenda ? CriarAgenda(this) : nullptr;
    if (!agenda) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Agenda")));
        return;
    }
    // The screen is reached only as a QWidget, so its data goes in as properties by name, before
    // it runs. cdven receives the code as text, not as a number.
    agenda->setProperty("Panel3", lbnome->text().trimmed());
    agenda->setProperty("cdven", Edit1->text().trimmed());
    agenda->setProperty("equipamento", equipamento);
    agenda->setProperty("codcli", codcli);
    ExecutarTelaEDescartar(agenda);
}

void TFrnConfirmaVendedor::reject()
{
    passou = false;
    QDialog::reject();
}

} // namespace vx::app
