#include "finance/forms/TF_Unificacoes.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TelaDeUnificacao::TelaDeUnificacao(shell::IContextoDoMenu &contexto, const char *nome, const QString &titulo,
                                   const QString &nota, Listar listar, Unificar unificar, QWidget *parent)
    : QDialog(parent), m_contexto(contexto), m_listar(std::move(listar)), m_unificar(std::move(unificar))
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    orig = new QComboBox(this);
    orig->setObjectName(u"orig"_s);
    dest = new QComboBox(this);
    dest->setObjectName(u"dest"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Concluir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(u"Origem"_s, this), 0, 0);
    g->addWidget(orig, 0, 1);
    g->addWidget(new QLabel(u"Destino"_s, this), 1, 0);
    g->addWidget(dest, 1, 1);
    auto *aviso = new QLabel(nota, this);
    aviso->setWordWrap(true);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(aviso);
    v->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &TelaDeUnificacao::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TelaDeUnificacao::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    listar();
}

void TelaDeUnificacao::listar()
{
    orig->clear();
    dest->clear();
    try {
        for (const RegistroUnificavel &r : m_listar(m_contexto.DM().Conectar())) {
            orig->addItem(r.texto, r.codigo);
            dest->addItem(r.texto, r.codigo);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    orig->setCurrentIndex(-1);
    dest->setCurrentIndex(-1);
}

void TelaDeUnificacao::BitBtn1Click()
{
    // The codes are compared, so two entries of one text can merge.
    const bool semOrigem = orig->currentIndex() < 0, semDestino = dest->currentIndex() < 0;
    if ((semOrigem && semDestino) || (!semOrigem && !semDestino && orig->currentData() == dest->currentData())) {
        MensagemOK(u"O destino não pode ser o mesmo de origem!"_s);
        return;
    }
    if (semOrigem || semDestino)
        return;
    if (MensagemSimNao(u"Deseja Continuar?"_s) != 1)
        return;
    try {
        m_unificar(m_contexto.DM().Conectar(), orig->currentData().toInt(), dest->currentData().toInt(),
                   m_contexto.Relogio().now());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MensagemOK(u"Processo Concluído!"_s);
    listar();
}

TF_UnifContas::TF_UnifContas(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(contexto, "TF_UnifContas", u"Unificação de Receitas e Despesas"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados as contas de origem para a conta de "
                       "destino."_s,
                       ContasUnificaveis, UnificarContas, parent)
{
}

TF_UnifPgto::TF_UnifPgto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(contexto, "TF_UnifPgto", u"Unificação de Tipo Pagamento"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados ao tipo de pagamento de origem para o "
                       "de destino."_s,
                       TiposUnificaveis, UnificarTiposDePagamento, parent)
{
}

Tf_uniFpg::Tf_uniFpg(shell::IContextoDoMenu &contexto, QWidget *parent)
    : TelaDeUnificacao(contexto, "Tf_uniFpg", u"Unificação de Forma de Pagamentos"_s,
                       u"Esta rotina irá substituir os lançamentos relacionados a Forma de Pagamento de origem para a "
                       "de destino."_s,
                       CondicoesUnificaveis, UnificarCondicoesDePagamento, parent)
{
}

} // namespace vx::finance::forms
