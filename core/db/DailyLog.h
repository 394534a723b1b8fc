#pragma once

#include <QDateTime>
#include <QString>

#include <exception>

namespace vx {

// The daily failure log "log_<yyyy-mm-dd>.txt" in the Vendrix home, written
// by the connection layer and the fiscal sender. Details never carry a
// password or a certificate secret.
QString ArquivoDoLogDiario(const QDate &date);
QString FormatarBlocoDoLogDiario(const QDateTime &when, const QString &procedimento, const QString &detalhes,
                                 const std::exception *erro);
void GravaLogDiario(const QString &procedimento, const QString &detalhes, const std::exception *erro = nullptr);
// The same, with every failure of the writing itself swallowed.
void GravaLogDiarioSeguro(const QString &procedimento, const QString &detalhes,
                          const std::exception *erro = nullptr) noexcept;

// The class name of an exception as the log shows it ("vx::DbError").
QString NomeDaClasse(const std::exception &e);
QString MensagemDe(const std::exception &e);

} // namespace vx
