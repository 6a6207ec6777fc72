'''NetworkManager as the connection tests need it, for python-dbusmock.

Devices with a type, interfaces, a Metered value and, when asked, statistics that publish their
figures only while RefreshRateMs is not 0; profiles the settings service lists; activation that
goes through "activating" to "activated" with the active connection's StateChanged and
PropertiesChanged, and deactivation back through "deactivating" to "deactivated" the same way;
a refusal of the next activation on demand.
'''

import dbus
import dbusmock
from dbusmock import MOCK_IFACE
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.NetworkManager'
MAIN_OBJ = '/org/freedesktop/NetworkManager'
MAIN_IFACE = 'org.freedesktop.NetworkManager'
SYSTEM_BUS = True

DEVICE = MAIN_IFACE + '.Device'
STATISTICS = DEVICE + '.Statistics'
ACTIVE = MAIN_IFACE + '.Connection.Active'
IP4 = MAIN_IFACE + '.IP4Config'
SETTINGS = MAIN_IFACE + '.Settings'
PROFILE = SETTINGS + '.Connection'
SETTINGS_OBJ = MAIN_OBJ + '/Settings'
PROPERTIES = 'org.freedesktop.DBus.Properties'

ACTIVATING, ACTIVATED, DEACTIVATING, DEACTIVATED = 1, 2, 3, 4
STEP_MS = 50


def load(mock, parameters):
    mock.AddProperties(MAIN_IFACE, {'ActiveConnections': dbus.Array([], signature='o'),
                                    'Devices': dbus.Array([], signature='o')})
    mock.AddMethods(MAIN_IFACE, [
        ('ActivateConnection', 'ooo', 'o', 'ret = self.activate(self, args[0], args[1])'),
        ('DeactivateConnection', 'o', '', 'self.deactivate(self, args[0])'),
    ])
    mock.activate = activate
    mock.deactivate = deactivate
    mock.refusal = None
    mock.serial = 0
    mock.profile_device = {}
    mock.AddObject(SETTINGS_OBJ, SETTINGS, {'Connections': dbus.Array([], signature='o')},
                   [('ListConnections', '', 'ao', f"ret = self.Get('{SETTINGS}', 'Connections')")])


def object_name(name):
    '''An interface name as an object path allows it.'''
    return name.replace('-', '_')


def changed(obj, interface, props):
    obj.EmitSignal(PROPERTIES, 'PropertiesChanged', 'sa{sv}as', [interface, props, []])


def set_props(obj, interface, props):
    for name, value in props.items():
        obj.props[interface][name] = value
    changed(obj, interface, props)


def set_active_list(manager, paths):
    set_props(manager, MAIN_IFACE, {'ActiveConnections': dbus.Array(paths, signature='o')})


def set_state(active, state, reason):
    set_props(active, ACTIVE, {'State': dbus.UInt32(state)})
    active.EmitSignal(ACTIVE, 'StateChanged', 'uu', [dbus.UInt32(state), dbus.UInt32(reason)])


def activate(self, profile_path, device_path):
    if self.refusal is not None:
        name, message = self.refusal
        self.refusal = None
        raise dbus.exceptions.DBusException(message, name=name)
    if str(profile_path) not in self.profile_device:
        raise dbus.exceptions.DBusException(
            'Connection not found', name=MAIN_IFACE + '.Settings.InvalidConnection')
    profile = dbusmock.get_object(profile_path)
    settings = profile.settings['connection']
    if str(device_path) == '/':
        device_path = self.profile_device[str(profile_path)]
    self.serial += 1
    path = f'{MAIN_OBJ}/ActiveConnection/{self.serial}'
    ip4 = f'{MAIN_OBJ}/IP4Config/{self.serial}'
    self.AddObject(path, ACTIVE, {
        'Id': settings['id'], 'Uuid': settings['uuid'], 'Type': settings['type'],
        'State': dbus.UInt32(ACTIVATING), 'Devices': dbus.Array([device_path], signature='o'),
        'Connection': dbus.ObjectPath(profile_path), 'Ip4Config': dbus.ObjectPath('/'),
    }, [])
    set_active_list(self, list(self.Get(MAIN_IFACE, 'ActiveConnections')) + [path])

    def up():
        self.AddObject(ip4, IP4, {
            'AddressData': dbus.Array([{'address': f'10.64.{self.serial}.2',
                                        'prefix': dbus.UInt32(24)}], signature='a{sv}'),
            'Gateway': f'10.64.{self.serial}.1'}, [])
        active = dbusmock.get_object(path)
        set_props(active, ACTIVE, {'Ip4Config': dbus.ObjectPath(ip4)})
        set_state(active, ACTIVATED, 0)
        return False
    GLib.timeout_add(STEP_MS, up)
    return dbus.ObjectPath(path)


def deactivate(self, path):
    if str(path) not in [str(p) for p in self.Get(MAIN_IFACE, 'ActiveConnections')]:
        raise dbus.exceptions.DBusException(
            'The connection is not active', name=MAIN_IFACE + '.ConnectionNotActive')
    active = dbusmock.get_object(path)
    set_state(active, DEACTIVATING, 2)

    def down():
        set_state(active, DEACTIVATED, 2)
        set_active_list(self, [p for p in self.Get(MAIN_IFACE, 'ActiveConnections')
                               if str(p) != str(path)])
        return False
    GLib.timeout_add(STEP_MS, down)


@dbus.service.method(MOCK_IFACE, in_signature='suussb', out_signature='o')
def AddDevice(self, name, device_type, metered, interface, ip_interface, statistics):
    path = f'{MAIN_OBJ}/Devices/{object_name(name)}'
    self.AddObject(path, DEVICE, {
        'DeviceType': dbus.UInt32(device_type), 'Metered': dbus.UInt32(metered),
        'Interface': interface, 'IpInterface': ip_interface, 'Udi': '/sys/devices/' + name}, [])
    if statistics:
        dbusmock.get_object(path).AddProperties(STATISTICS, {
            'RefreshRateMs': dbus.UInt32(0), 'RxBytes': dbus.UInt64(0),
            'TxBytes': dbus.UInt64(0)})
    set_props(self, MAIN_IFACE, {'Devices': dbus.Array(
        list(self.Get(MAIN_IFACE, 'Devices')) + [path], signature='o')})
    return path


@dbus.service.method(MOCK_IFACE, in_signature='ssssto', out_signature='o')
def AddProfile(self, name, profile_id, uuid, connection_type, timestamp, device):
    path = f'{SETTINGS_OBJ}/{object_name(name)}'
    self.AddObject(path, PROFILE, {}, [
        ('GetSettings', '', 'a{sa{sv}}', 'ret = self.settings')])
    dbusmock.get_object(path).settings = {'connection': {
        'id': profile_id, 'uuid': uuid, 'type': connection_type,
        'timestamp': dbus.UInt64(timestamp)}}
    self.profile_device[path] = device
    settings = dbusmock.get_object(SETTINGS_OBJ)
    settings.props[SETTINGS]['Connections'] = dbus.Array(
        list(settings.props[SETTINGS]['Connections']) + [path], signature='o')
    settings.EmitSignal(SETTINGS, 'NewConnection', 'o', [path])
    return path


@dbus.service.method(MOCK_IFACE, in_signature='ott', out_signature='')
def SetStatistics(self, device, received, sent):
    obj = dbusmock.get_object(device)
    obj.props[STATISTICS]['RxBytes'] = dbus.UInt64(received)
    obj.props[STATISTICS]['TxBytes'] = dbus.UInt64(sent)
    # The daemon publishes new figures only while someone asked for a refresh.
    if obj.props[STATISTICS]['RefreshRateMs'] > 0:
        changed(obj, STATISTICS, {'RxBytes': dbus.UInt64(received),
                                  'TxBytes': dbus.UInt64(sent)})


@dbus.service.method(MOCK_IFACE, in_signature='ss', out_signature='')
def RefuseNext(self, name, message):
    self.refusal = (name, message)
