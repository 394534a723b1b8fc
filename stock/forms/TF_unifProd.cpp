/*
 * Drives a three-page wizard that merges one product into another and ends in UnificarProdutos.
 * The codes typed in Edit1 and Edit2 carry the choice; descrever only shows the description and
 * does not block a step. Checking is left to the end: the first Avançar asks for some text, the
 * second counts the origin's records, and Concluir parses both codes before it asks for the
 * password. The F2 key and the F2 buttons share consultar, which tells origin from destination by
 * the page on show.
 */
#include "stock/forms/TF_unifProd.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/forms/AmbienteDaUnificacao.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/AssistenteDeUnificacao.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"
#include "stock/products/UnificacaoDeProdutos.h"
#include "stock/products/ListasDoEstoque.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_unifProd::TF_unifProd(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_unifProd"_s);
    setWindowTitle(u"Unificação de Produtos"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    ui::AvisoDePerigo(
        this, v,
        {u"Nesta rotina estaremos transportando toda movimentação do produto de origem para o produto de destino, "
         "eliminando o primeiro, certifique-se de que as informações estejam corretas e ambos são iguais para "
         "continuar..."_s,
         u"Para realizar este procedimento é recomendado que todos os computadores do estabelecimento estejam fora do "
         "Vendrix e que nenhum terminal de vendas esteja operante. Não nos responsabilizaremos pelo mau uso deste "
         "procedimento"_s});
    paginas = new QStackedWidget(this);
    v->addWidget(paginas, 1);

    // Adds the page to the stack itself, so the order of the calls sets the indexes, and widget(0)
    // and widget(1) below can be used only after their call. botoes hands back the empty button
    // row for the caller to fill.
    const auto pagina = [this](const QString &grupo, QLineEdit *&codigo, const char *nome, QLineEdit *&descricao,
                               QHBoxLayout *&botoes) {
        auto *p = new QWidget(paginas);
        auto *l = new QVBoxLayout(p);
        auto *g = new QGroupBox(grupo, p);
        auto *f = new QFormLayout(g);
        auto *linha = new QHBoxLayout;
        codigo = Nomeado<QLineEdit>(g, nome);
        codigo->installEventFilter(this);
        linha->addWidget(codigo);
        QPushButton *f2 = BotaoNaBarra(g, linha, "F2", u"F2"_s);
        f2->setToolTip(u"Pesquisar F4"_s);
        // Clicked, never tabbed into: Enter in the code goes on past it.
        f2->setFocusPolicy(Qt::NoFocus);
        connect(f2, &QPushButton::clicked, this, [this] { consultar(); });
        f->addRow(u"Código"_s, linha);
        // Both pages pass the same name for this field; deOrigem and deDestino are what tell the
        // two apart.
        descricao = Nomeado<QLineEdit>(g, "Descricao");
        descricao->setReadOnly(true);
        f->addRow(u"Descrição"_s, descricao);
        l->addWidget(g);
        botoes = new QHBoxLayout;
        l->addLayout(botoes);
        paginas->addWidget(p);
    };
    QHBoxLayout *bi = nullptr, *bm = nullptr;
    pagina(u"Origem"_s, Edit1, "Edit1", deOrigem, bi);
    BotaoNaBarra(paginas->widget(0), bi, "BitBtn1", u"Voltar"_s)->setEnabled(false);
    BitBtn2 = BotaoNaBarra(paginas->widget(0), bi, "BitBtn2", u"Avançar"_s);
    pagina(u"Destino"_s, Edit2, "Edit2", deDestino, bm);
    BitBtn3 = BotaoNaBarra(paginas->widget(1), bm, "BitBtn3", u"Voltar"_s);
    BitBtn4 = BotaoNaBarra(paginas->widget(1), bm, "BitBtn4", u"Avançar"_s);
    ui::TeclasDaTela::de(this).enterAvanca({Edit1, Edit2});

    auto *fim = new QWidget(paginas);
    auto *lf = new QVBoxLayout(fim);
    auto *registros = new QGroupBox(u"Registros"_s, fim);
    auto *grade = new QGridLayout(registros);
    grade->addWidget(new QLabel(u"Processado"_s, registros), 0, 2);
    ui::LinhasDoResumo(grade, registros,
                       {{u"Nº de Vendas"_s, &ven, &okVen, "ven"},
                        {u"Nº NF Saida."_s, &che, &okChe, "che"},
                        {u"Nº NF Entrada"_s, &ofs, &okOfs, "ofs"},
                        {u"Movimentação de Estoque"_s, &tit, &okTit, "tit"}});
    lf->addWidget(registros);
    lf->addWidget(new QLabel(u"Conclusão"_s, fim));
    auto *bf = new QHBoxLayout;
    BitBtn5 = BotaoNaBarra(fim, bf, "BitBtn5", u"Voltar"_s);
    BitBtn6 = BotaoNaBarra(fim, bf, "BitBtn6", u"Concluir"_s);
    lf->addLayout(bf);
    paginas->addWidget(fim);

    connect(BitBtn2, &QPushButton::clicked, this, [this] { AvancarIni(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { AvancarMeio(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        paginas->setCurrentIndex(0);
        Edit1->setFocus();
    });
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        paginas->setCurrentIndex(1);
        Edit2->setFocus();
    });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { Concluir(); });
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { descrever(Edit1, deOrigem, BitBtn2); });
    connect(Edit2, &QLineEdit::editingFinished, this, [this] { descrever(Edit2, deDestino, BitBtn4); });
}

// When AberturaDaJanela returns false, the page and focus stay as they are. The codes already
// typed are not cleared in either case.
void TF_unifProd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    paginas->setCurrentIndex(0);
    Edit1->setFocus();
}

// The old description is cleared first, so an empty code, an unknown one or an Error leaves the
// field blank. Focus moves to Avançar after any lookup that raised no Error, found or not; an
// empty code leaves it alone.
void TF_unifProd::descrever(QLineEdit *codigo, QLineEdit *descricao, QPushButton *avancar)
{
    descricao->clear();
    const QString texto = codigo->text().trimmed();
    if (texto.isEmpty())
        return;
    try {
        // By code alone, in every register company: the first product found.
        const std::optional<QString> d =
            ListasDoEstoque(m_contexto.DM().Conexao()).DescricaoDoProduto(texto.toLongLong());
        descricao->setText(d.value_or(QString()).trimmed());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    avancar->setFocus();
}

void TF_unifProd::consultar()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"cditem"_s, u"deitem"_s};
    p.titulos = {u"Código"_s, u"Descrição"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    // Index 0 means origin, anything else destination. This also holds for F2 pressed in a field,
    // since a field with the focus is on the visible page.
    const bool origem = paginas->currentIndex() == 0;
    QLineEdit *codigo = origem ? Edit1 : Edit2;
    codigo->setText(r.valor);
    codigo->setFocus();
    // setText does not emit editingFinished, so the description is fetched here; descrever then
    // moves the focus on to Avançar.
    descrever(codigo, origem ? deOrigem : deDestino, origem ? BitBtn2 : BitBtn4);
}

// Tests only that something was typed; whether it is a number is tested in Concluir.
void TF_unifProd::AvancarIni()
{
    if (Edit1->text().trimmed().isEmpty()) {
        MensagemOK(u"Informe o código do produto de origem."_s);
        Edit1->setFocus();
        return;
    }
    paginas->setCurrentIndex(1);
    Edit2->setFocus();
}

// Counts the origin's records and does not read the destination. The page turns only after the
// four labels are filled, so an Error leaves the user on the destination page.
void TF_unifProd::AvancarMeio()
{
    try {
        const RegistrosDoProduto r = ContarRegistrosDoProduto(m_contexto.DM().Conexao(), Edit1->text().toLongLong());
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        ven->setText(br.toString(r.vendas));
        // The names of these labels don't tell what they show: che takes the outgoing invoices,
        // ofs the incoming ones and tit the stock movements, matching the row titles set in the
        // constructor.
        che->setText(br.toString(r.notasDeSaida));
        ofs->setText(br.toString(r.notasDeEntrada));
        tit->setText(br.toString(r.movimentos));
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    paginas->setCurrentIndex(2);
    BitBtn5->setFocus();
}

// toLongLong clears its flag for empty text, letters or a number too large: " 15 " gives 15, while
// "15a" stops at the message with the dialog still open. A refused password closes the dialog
// instead.
void TF_unifProd::Concluir()
{
    bool okOrigem = false, okDestino = false;
    const qint64 origem = Edit1->text().trimmed().toLongLong(&okOrigem);
    const qint64 destino = Edit2->text().trimmed().toLongLong(&okDestino);
    // A missing destination is told before the password is asked.
    if (!okOrigem || !okDestino) {
        MensagemOK(u"Informe o código do produto de origem e o do produto de destino."_s);
        return;
    }
    if (!shell::ConfirmarSenhaDoUsuario(m_contexto)) {
        reject();
        return;
    }
    try {
        // Declared inside the try block so that it is destroyed before the catch shows its
        // message, and before the success message too.
        ui::CursorDeEspera espera;
        UnificarProdutos(m_contexto.DM().Conexao(), origem, destino, m_contexto.Relogio());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    ui::MarcarProcessados({okVen, okChe, okOfs, okTit}, false);
    MostraMensagem(u"Processo Concluído com sucesso!"_s);
    accept();
}

// consultar takes no field, so this only has to recognise F2 in either code; other events go on to
// QDialog.
bool TF_unifProd::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Edit1 || watched == Edit2) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        consultar();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::stock
