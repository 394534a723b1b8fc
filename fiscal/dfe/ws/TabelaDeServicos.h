#pragma once

#include "core/util/IniFile.h"

#include <QString>

namespace vx::dfe {

// The tax authorities' web-service addresses: an INI text whose sections are
// model + "_" + place + "_" + environment ("NFCe_SP_H"), with keys service +
// "_" + version ("NfeAutorizacao_4.00") or the bare service, "Usar" (the
// section to look in when this one has no address) and "WSDL"/"SoapAction"
// (sections that hold the service namespace and action). Names are compared
// without regard to case; the keys of a section keep their order.
class TTabelaDeServicos
{
public:
    // The table built into the program ("VIVoNFeServicos").
    static QString TextoEmbutido();
    // The text of an override file: UTF-8 when it is valid UTF-8, else Windows-1252.
    static QString LerArquivo(const QString &arquivo);

    void Carregar(const QString &texto);
    bool Carregada() const { return m_carregada; }
    bool ExisteSecao(const QString &secao) const;
    QString Valor(const QString &secao, const QString &chave) const { return m_ini.value(secao, chave); }

    // The address of one service in one section: the key of exactly `versao`
    // when it has a value, else the highest version not above it (versao
    // becomes that version), else the bare key (versao becomes 0). Empty,
    // versao unchanged, when the section does not exist.
    QString LerServicoChaveDeParams(const QString &secao, const QString &servico, double &versao) const;

    struct Servico
    {
        QString URL;
        QString Servico;    // WSDL namespace, when the table gives one
        QString SoapAction; // when the table gives one
        double Versao = 0;
    };
    // Follows "Usar" from model_uf_environment until a section gives the
    // address. Raises EVIVoDFeException naming the section, the service and
    // `nomeDaTabela` when it cannot (no such section, no address, a circle).
    Servico LerServicoDeParams(const QString &modelo, const QString &uf, bool producao, const QString &servico,
                               double versao, const QString &nomeDaTabela) const;

private:
    vx::IniFile m_ini;
    bool m_carregada = false;
};

// "4.00": two decimals and a point, whatever the locale.
QString VersaoComDuasCasas(double versao);

} // namespace vx::dfe
