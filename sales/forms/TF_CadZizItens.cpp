#include "sales/forms/TF_CadZizItens.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/ui/FormHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::sales {

namespace {


// An amount typed as "1.234,56"; blank is 0. Nothing when it is no number.
std::optional<Currency> valorDigitado(const QString &texto)
{
    const QString t = QString(texto).remove(u'.').trimmed();
    if (t.isEmpty())
        return Currency();
    return Currency::parse(t);
}

} // namespace

TF_CadZizItens::TF_CadZizItens(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_leitor(contexto.Relogio())
{
    setObjectName(QStringLiteral("F_CadZizItens"));
    setWindowTitle(QStringLiteral("Cadastro Rápido de Itens"));
    resize(611, 187);
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto edit = [this](const char *nome, int tamanho) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        return e;
    };
    auto lista = [this](const char *nome) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    DBEdit1 = edit("DBEdit1", 60);
    connect(DBEdit1, &QLineEdit::textEdited, DBEdit1, [this](const QString &t) {
        const int c = DBEdit1->cursorPosition();
        DBEdit1->setText(t.toUpper());
        DBEdit1->setCursorPosition(c);
    });
    cbund = lista("cbund");
    DBEdit2 = edit("DBEdit2", 10);
    DBEdit3 = edit("DBEdit3", 18);
    cbcst = lista("cbcst");
    cbGrupo = lista("cbGrupo");
    DBEdit5 = edit("DBEdit5", 0);
    DBEdit4 = edit("DBEdit4", 0);
    DBEdit5->setAlignment(Qt::AlignRight);
    DBEdit4->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("DESCRIÇÃO:"), DBEdit1);
    form->addRow(QStringLiteral("UND:"), cbund);
    form->addRow(QStringLiteral("NCM:"), DBEdit2);
    form->addRow(QStringLiteral("CÓDIGO DE BARRAS"), DBEdit3);
    form->addRow(QStringLiteral("CST:"), cbcst);
    form->addRow(QStringLiteral("Grupo:"), cbGrupo);
    form->addRow(QStringLiteral("COMPRA:"), DBEdit5);
    form->addRow(QStringLiteral("PREÇO:"), DBEdit4);
    lay->addLayout(form);

    auto *painel = new QWidget(this);
    ui::controles::pintarFundo(painel, m_contexto.EstiloAtual().SecondaryColor);
    auto *botoes = new QHBoxLayout(painel);
    BitBtn2 = new QPushButton(QStringLiteral("Salvar"), painel);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Salvar alterações"));
    BitBtn2->setAutoDefault(false);
    SpeedButton2 = new QPushButton(QStringLiteral("FECHAR"), painel);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setAutoDefault(false);
    botoes->addWidget(BitBtn2);
    botoes->addWidget(SpeedButton2);
    lay->addWidget(painel);
    setTabOrder(DBEdit1, cbund);
    setTabOrder(cbund, DBEdit2);
    setTabOrder(DBEdit2, DBEdit3);
    setTabOrder(DBEdit3, cbcst);
    setTabOrder(cbcst, cbGrupo);
    setTabOrder(cbGrupo, DBEdit5);
    setTabOrder(DBEdit5, DBEdit4);
    setTabOrder(DBEdit4, BitBtn2);
    // The barcode box watches how fast its code arrives (a reader's Enter).
    DBEdit3->installEventFilter(this);
    ui::TeclasDaTela::de(this)
        .enterAvanca({DBEdit1, cbund, DBEdit2, cbcst, cbGrupo, DBEdit5, DBEdit4})
        .enterFaz(DBEdit3, [this] {
            IsScanning = m_leitor.Enter();
            // A reader with the description still blank: the code is what
            // the cashier came for, straight to "Salvar".
            if (IsScanning && DBEdit1->text().trimmed().isEmpty())
                BitBtn2->setFocus();
            else
                cbcst->setFocus();
            return false;
        });
    connect(BitBtn2, &QPushButton::clicked, this, &TF_CadZizItens::BitBtn2Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    FormShow();
}

void TF_CadZizItens::FormShow()
{
    try {
        CadastroRapidoDeItens c(m_contexto.DM().Conexao(), m_contexto.Relogio());
        cbund->clear();
        cbund->addItems(c.Unidades());
        cbund->setCurrentIndex(std::max(0, cbund->findText(QStringLiteral("UN"))));
        cbcst->clear();
        const QStringList csts = c.Csts();
        cbcst->addItems(csts);
        for (int i = 0; i < csts.size(); ++i)
            if (csts.at(i).startsWith(QStringLiteral("060 ")))
                cbcst->setCurrentIndex(i);
        cbGrupo->clear();
        cbGrupo->addItems(c.Grupos());
        cbGrupo->setCurrentIndex(cbGrupo->count() > 0 ? 0 : -1);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
    }
    DBEdit1->setFocus();
}

bool TF_CadZizItens::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBEdit3 && e->type() == QEvent::FocusIn)
        m_leitor.Entrou();
    // Enter never reaches here (the box's declared key): every other key
    // counts towards the reader's pace.
    if (o == DBEdit3 && e->type() == QEvent::KeyPress)
        m_leitor.Tecla();
    if (o == DBEdit3 && e->type() == QEvent::FocusOut)
        DBEdit3Exit();
    return QDialog::eventFilter(o, e);
}

void TF_CadZizItens::DBEdit3Exit()
{
    const QString barras = DBEdit3->text().trimmed();
    if (barras.isEmpty())
        return;
    std::optional<ItemDoCodigoDeBarras> item;
    try {
        item = CadastroRapidoDeItens(m_contexto.DM().Conexao(), m_contexto.Relogio()).ItemComBarras(barras);
    } catch (const Error &erro) {
        MensagemOK(erro.message());
        return;
    }
    if (!item)
        return;
    const QString pergunta = QStringLiteral("Código de barras existente  no item: \nCódigo: %1 %2 Preço: %3\n"
                                            "Deseja carregar o cadastro?")
                                 .arg(item->cditem)
                                 .arg(item->deitem, item->preco.toString(2));
    if (MensagemSimNao(pergunta) == 1)
        abrirCadastroDoProduto(item->cditem);
}

void TF_CadZizItens::abrirCadastroDoProduto(int cditem)
{
    const QString classe = QStringLiteral("Tf_CadPro");
    const shell::RegistroDeTelas &telas = m_contexto.Telas();
    if (!telas.existe(classe)) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Cadastro de Produtos")));
        return;
    }
    QWidget *tela = telas.criar(classe, m_contexto, this);
    if (!tela)
        return;
    // The register opens on the product given in its "coditem" property,
    // first page active.
    tela->setProperty("coditem", cditem);
    ExecutarTelaEDescartar(tela);
}

void TF_CadZizItens::BitBtn2Click()
{
    const std::optional<Currency> compra = valorDigitado(DBEdit5->text());
    const std::optional<Currency> preco = valorDigitado(DBEdit4->text());
    if (!compra || !preco) {
        MensagemOK(QStringLiteral("Valor inválido em %1: informe um número como 10,50.")
                       .arg(!compra ? QStringLiteral("COMPRA") : QStringLiteral("PREÇO")));
        (!compra ? DBEdit5 : DBEdit4)->setFocus();
        return;
    }
    ItemRapido item{DBEdit1->text(), cbund->currentText(), DBEdit2->text(), DBEdit3->text(), cbcst->currentText(),
                    cbGrupo->currentText(), *compra, *preco};
    try {
        CadastroRapidoDeItens c(m_contexto.DM().Conexao(), m_contexto.Relogio());
        if (c.Cadastrar(item, NomeDoComputador()))
            MensagemOK(QStringLiteral("Produto Cadastrado Com Sucesso!"));
        else
            MensagemOK(QStringLiteral("Este Produto já tem Cadastro!!!"));
    } catch (const Error &erro) {
        MensagemOK(QStringLiteral("Erro ao cadastrar o produto: ") + erro.message());
    }
    // The typed values stay for a further registration.
    DBEdit1->setFocus();
}

} // namespace vx::sales
