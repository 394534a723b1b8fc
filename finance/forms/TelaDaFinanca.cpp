/*
 * Runs a window's aoAbrir on its first opening only, tracked in m_estado.
 */
#include "finance/forms/TelaDaFinanca.h"

#include "core/ui/AberturaDaJanela.h"
#include "finance/forms/ComponentesDaFinanca.h"

namespace vx::finance::forms {

TelaDaFinanca::TelaDaFinanca(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
}

TelaDaFinanca::~TelaDaFinanca()
{
    DesligarCaixas(this);
}

void TelaDaFinanca::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_estado != Estado::Fechada)
        return;
    // Set before aoAbrir, so a show event arriving while it runs cannot start it again.
    m_estado = Estado::Abrindo;
    aoAbrir();
    m_estado = Estado::Aberta;
}

} // namespace vx::finance::forms
