/*
 * Drives a three-page wizard that merges one supplier into another: origin code, destination code,
 * then record counts and the final button. A code is typed or picked in the search dialog, and
 * both ways end in mostrar, which reads the supplier and fills the label below the code. Both
 * Avançar buttons look the code up again before turning the page. Concluir asks for the user's
 * password and hands over the codes still standing in the two line edits, which carry the choice
 * from page to page.
 */
#include "stock/forms/TF_UnifFor.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/ui/AberturaDaJanela.h"
#include "stock/products/ListasDoEstoque.h"
#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/AssistenteDeUnificacao.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "stock/purchasing/UnificacaoDeFornecedores.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

// Pages enter the stack as origin, destination, conclusion, and the other methods address them by
// the bare indexes 0, 1 and 2, so a page inserted in between means changing those numbers too.
TF_UnifFor::TF_UnifFor(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_UnifFor"_s);
    setWindowTitle(u"Unificação de Fornecedores"_s);
    auto *v = new QVBoxLayout(this);
    ui::AvisoDePerigo(this, v,
                      {u"Nesta rotina estaremos transportando toda movimentação do fornecedor de origem para o "
                       "fornecedor de destino, eliminando o primeiro, certifique-se que o CNPJ de ambos são iguais "
                       "para continuar..."_s});
    paginas = new QStackedWidget(this);
    v->addWidget(paginas, 1);

    const auto botao = [](QWidget *dono, QBoxLayout *barra, QPushButton *&b, const char *nome, const QString &texto) {
        b = new QPushButton(texto, dono);
        b->setObjectName(QString::fromLatin1(nome));
        // Otherwise QDialog could let Enter in a line edit click one of these buttons as its
        // auto-default.
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    const auto pagina = [this, &botao](const QString &grupo, QLineEdit *&codigo, const char *nome, QLabel *&valores) {
        auto *p = new QWidget(paginas);
        auto *l = new QVBoxLayout(p);
        auto *g = new QGroupBox(grupo, p);
        auto *f = new QFormLayout(g);
        codigo = new QLineEdit(g);
        codigo->setObjectName(QString::fromLatin1(nome));
        codigo->installEventFilter(this);
        auto *linha = new QHBoxLayout;
        linha->addWidget(codigo);
        QPushButton *f2 = nullptr;
        botao(g, linha, f2, "F2", u"F2"_s);
        // F2 in the code does the same; Enter goes from the code on.
        f2->setFocusPolicy(Qt::NoFocus);
        // codigo is a reference to the member, but the capture copies the pointer it holds now, so
        // the line edit must exist before this connect.
        connect(f2, &QPushButton::clicked, this, [this, codigo] { consultar(codigo); });
        f->addRow(u"Código"_s, linha);
        valores = new QLabel(g);
        valores->setObjectName(QString::fromLatin1(nome) + u"Valores"_s);
        f->addRow(valores);
        l->addWidget(g);
        return std::pair{p, l};
    };

    auto [ini, li] = pagina(u"Origem"_s, Edit1, "Edit1", origem);
    auto *bi = new QHBoxLayout;
    QPushButton *voltarIni = nullptr;
    botao(ini, bi, voltarIni, "btVoltarIni", u"Voltar"_s);
    voltarIni->setEnabled(false);
    botao(ini, bi, btAvancarIni, "btAvancarIni", u"Avançar"_s);
    li->addLayout(bi);
    paginas->addWidget(ini);

    auto [meio, lm] = pagina(u"Destino"_s, Edit2, "Edit2", destino);
    auto *bm = new QHBoxLayout;
    botao(meio, bm, btVoltarMeio, "btVoltarMeio", u"Voltar"_s);
    botao(meio, bm, btAvancarMeio, "btAvancarMeio", u"Avançar"_s);
    lm->addLayout(bm);
    paginas->addWidget(meio);

    auto *fim = new QWidget(paginas);
    auto *lf = new QVBoxLayout(fim);
    auto *conclusao = new QGroupBox(u"Conclusão"_s, fim);
    auto *grade = new QGridLayout(conclusao);
    grade->addWidget(new QLabel(u"Registros"_s, conclusao), 0, 1);
    grade->addWidget(new QLabel(u"Processado"_s, conclusao), 0, 2);
    // The rows take the addresses of the label members and set them; AvancarMeio later writes the
    // counts through these pointers.
    ui::LinhasDoResumo(grade, conclusao,
                       {{u"Notas Fiscais de Entrada"_s, &nfe, &okNfe, "nfe"},
                        {u"Movimentação Estoque"_s, &est, &okEst, "est"},
                        {u"Contas a Pagar"_s, &pag, &okPag, "pag"},
                        {u"Outros Lançamentos"_s, &outros, &okOutros, "outros"}});
    lf->addWidget(conclusao);
    chkExcluir = new QCheckBox(u"Excluir fornecedor de origem..."_s, fim);
    chkExcluir->setObjectName(u"chkExcluir"_s);
    chkExcluir->setChecked(true);
    lf->addWidget(chkExcluir);
    auto *bf = new QHBoxLayout;
    botao(fim, bf, btVoltarFim, "btVoltarFim", u"Voltar"_s);
    botao(fim, bf, btConcluir, "btConcluir", u"Concluir"_s);
    lf->addLayout(bf);
    paginas->addWidget(fim);

    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2});

    connect(btAvancarIni, &QPushButton::clicked, this, [this] { AvancarIni(); });
    connect(btAvancarMeio, &QPushButton::clicked, this, [this] { AvancarMeio(); });
    connect(btVoltarMeio, &QPushButton::clicked, this, [this] {
        paginas->setCurrentIndex(0);
        Edit1->setFocus();
    });
    connect(btVoltarFim, &QPushButton::clicked, this, [this] {
        paginas->setCurrentIndex(1);
        Edit2->setFocus();
    });
    connect(btConcluir, &QPushButton::clicked, this, [this] { Concluir(); });
    // Qt emits this on Enter and on loss of focus. Focus moves on for any non-empty code, found or
    // not; AvancarIni is what stops an unknown one.
    connect(Edit1, &QLineEdit::editingFinished, this, [this] {
        m_temOrigem = mostrar(Edit1, origem);
        if (!Edit1->text().trimmed().isEmpty())
            btAvancarIni->setFocus();
    });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] {
        m_temDestino = mostrar(Edit2, destino);
        if (!Edit2->text().trimmed().isEmpty())
            btAvancarMeio->setFocus();
    });
    // Typing drops the old supplier's values, so they don't stand under a different code. setText
    // does not emit textEdited, so consultar refreshes the label itself.
    connect(Edit1, &QLineEdit::textEdited, this, [this] {
        m_temOrigem = false;
        origem->clear();
    });
    connect(Edit2, &QLineEdit::textEdited, this, [this] {
        m_temDestino = false;
        destino->clear();
    });
}

void TF_UnifFor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    paginas->setCurrentIndex(0);
    Edit1->setFocus();
}

// The label is cleared first, so an empty or unknown code leaves it blank and returns false. Text
// that is not a number becomes 0 in toInt and is looked up as code 0.
bool TF_UnifFor::mostrar(QLineEdit *codigo, QLabel *onde)
{
    onde->clear();
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty())
        return false;
    const std::optional<QStringList> ficha = ListasDoEstoque(m_contexto.DM().Conexao()).FichaDoFornecedor(texto.toInt());
    if (!ficha)
        return false;
    // Labels pair with ficha by position: it must hold at least nine values in this order, because
    // at(i) needs the index to exist.
    const QStringList rotulos{u"Nome"_s,   u"CNPJ - CPF"_s, u"Insc. Estadual/RG"_s, u"Endereço"_s, u"Bairro"_s,
                              u"CEP"_s,    u"Cidade"_s,     u"UF"_s,                u"DDD"_s};
    QStringList linhas;
    for (int i = 0; i < rotulos.size(); ++i)
        linhas << rotulos.at(i) + u": "_s + ficha->at(i);
    onde->setText(linhas.join(u'\n'));
    return true;
}

// Serves the F2 key and the F2 button of both pages. campos and titulos pair by position, eight of
// each, so a column is added to both. Leaving without a choice keeps the code and the label as
// they were.
void TF_UnifFor::consultar(QLineEdit *codigo)
{
    shell::PedidoDeConsulta p;
    p.campos = {u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s,
                u"cdfor"_s};
    p.titulos = {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s};
    p.tabela = u"t_for"_s;
    p.campoRetorno = u"cdfor"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    codigo->setText(r.valor);
    codigo->setFocus();
    if (codigo == Edit1)
        m_temOrigem = mostrar(Edit1, origem);
    else
        m_temDestino = mostrar(Edit2, destino);
}

// An empty code gets a message; an unknown one just stays on the page with a blank label.
void TF_UnifFor::AvancarIni()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MensagemOK(u"Favor informar o fornecedor"_s);
        Edit1->setFocus();
        return;
    }
    m_temOrigem = mostrar(Edit1, origem);
    if (!m_temOrigem)
        return;
    paginas->setCurrentIndex(1);
    Edit2->setFocus();
}

// The counts are those of the origin, the records about to be moved, although the destination was
// just entered. The page turns only after all four are read, so an Error leaves the user here.
// Brazilian grouping shows 12345 as 12.345.
void TF_UnifFor::AvancarMeio()
{
    m_temDestino = mostrar(Edit2, destino);
    if (!m_temDestino)
        return;
    try {
        const RegistrosDoFornecedor r = ContarRegistrosDoFornecedor(m_contexto.DM().Conexao(), Edit1->text().toInt());
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        nfe->setText(br.toString(r.notas));
        est->setText(br.toString(r.estoque));
        pag->setText(br.toString(r.pagar));
        outros->setText(br.toString(r.outros));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    paginas->setCurrentIndex(2);
    // Focus starts on Voltar, so a stray space bar goes back instead of starting the merge.
    btVoltarFim->setFocus();
}

// A refused confirmation closes the whole dialog before the merge is called. An Error from the
// merge keeps it open on the last page with the ok labels unmarked.
void TF_UnifFor::Concluir()
{
    if (!shell::ConfirmarSenhaDoUsuario(m_contexto)) {
        reject();
        return;
    }
    try {
        ui::CursorDeEspera espera;
        UnificarFornecedores(m_contexto.DM().Conexao(), Edit1->text().toInt(), Edit2->text().toInt(),
                             m_contexto.Sessao().matriz, chkExcluir->isChecked(), m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    ui::MarcarProcessados({okNfe, okEst, okPag, okOutros}, true);
    MostraMensagem(u"Concluído!"_s);
    accept();
}

// The filter sees F2 before the line edit does, and returning true stops it there. The event type
// is tested first because the cast is valid only for key events.
bool TF_UnifFor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2
        && (watched == Edit1 || watched == Edit2)) {
        consultar(static_cast<QLineEdit *>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
