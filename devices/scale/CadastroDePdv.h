#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::devices {

// One sales terminal of the register (t_pdv). `autocod` 0 is a terminal not
// saved yet; a terminal without a company is saved with the logged one.
struct Pdv
{
    qint64 autocod = 0;
    std::optional<int> cdemp;
    QString nomepdv;
    QDate Data_atualizar;
    QDate data_atualizado;
    std::optional<int> cdven;
    QString obs;
    QDate ultCarga;
    QString usucarga;
    QString caminhodir;
};

// The register of sales terminals on the caller's connection, every value
// bound as a parameter.
class CadastroDePdv
{
public:
    CadastroDePdv(Session &s, int empresaLogada) : m_s(s), m_empresa(empresaLogada) {}

    std::optional<Pdv> Ler(qint64 autocod);
    // Inserts a new terminal or updates an existing one within its company,
    // in one transaction; returns the terminal's key. A terminal of another
    // company, or one deleted meanwhile, is refused instead of silently left
    // unchanged. Texts longer than their columns are refused naming the field.
    qint64 Salvar(const Pdv &pdv);
    void Excluir(qint64 autocod);

    // The salesperson's name for the "Vendedor" box: "<Nenhum>" for a blank
    // box; vx::Error "Código Inválido!" for a code that is not registered.
    QString NomeDoVendedor(const QString &codigo);

private:
    Session &m_s;
    int m_empresa;
};

} // namespace vx::devices
