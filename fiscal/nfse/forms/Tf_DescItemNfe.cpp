#include "fiscal/nfse/forms/Tf_DescItemNfe.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfse {

Tf_DescItemNfe::Tf_DescItemNfe(int cditem_, int cdemp_, int seq_, int numnf_, QWidget *parent)
    : QDialog(parent), cditem(cditem_), cdemp(cdemp_), seq(seq_), numnf(numnf_)
{
    setObjectName(u"f_DescItemNfe"_s);
    setModal(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(u"Memo1"_s);
    btnSalvar = new QPushButton(u"SALVAR"_s, this);
    btnSalvar->setObjectName(u"btnSalvar"_s);
    btnSalvar->setAutoDefault(false);
    btnFechar = new QPushButton(u"Fechar"_s, this);
    btnFechar->setObjectName(u"btnFechar"_s);
    btnFechar->setAutoDefault(false);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnFechar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(Memo1, 1);
    raiz->addLayout(botoes);
    resize(520, 260);
    connect(btnSalvar, &QPushButton::clicked, this, &Tf_DescItemNfe::btnSalvarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_DescItemNfe::Preparar(const QString &texto, const QString &titulo)
{
    Memo1->setPlainText(texto);
    m_inicial = texto;
    setWindowTitle(titulo);
    Memo1->setFocus();
}

bool Tf_DescItemNfe::alterado() const
{
    return Memo1->toPlainText() != m_inicial;
}

void Tf_DescItemNfe::btnSalvarClick()
{
    if (!alterado() || !aoSalvar) {
        accept();
        return;
    }
    if (aoSalvar(Memo1->toPlainText()))
        accept();
}

} // namespace vx::nfse
