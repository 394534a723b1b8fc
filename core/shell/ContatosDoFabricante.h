#pragma once

#include "core/util/Setting.h"

#include <QList>
#include <QString>

namespace vx::shell {

// The maker's contacts, settings of the installation: the support number
// (WhatsApp; without one its line is left out), the web address and the
// sales e-mail. The "Sobre" window and the captions that carry the support
// banner read them here.
enum class ContatoDoFabricante { Whatsapp, Site, EmailDeVendas };

const QList<Setting> &DeclaracoesDosContatos();
QString ValorDoContato(ContatoDoFabricante contato);

// ".: Vendrix - Whatsapp: <number> - Suporte Técnico", the caption a screen
// shows in place of its own while it is open.
QString BannerDeSuporte();

} // namespace vx::shell
